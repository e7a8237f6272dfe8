#pragma once

namespace sk {

// Hands the native side's due messages to the scene objects they name, between frames
// (the frame loop's native-messages step). A message for an object that is not there is logged and dropped.
class NativeMessageDelivery {
public:
    static void Install();  // once; further calls do nothing
    static void DeliverDue();
};

}  // namespace sk
