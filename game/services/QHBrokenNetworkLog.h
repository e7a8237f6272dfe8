#pragma once
#include <deque>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace sk {
class Transform;
}

// The tracking texts made (or about to be sent) while they could not go out, kept in the key-value
// store across restarts and handed back to the tracking client a few per frame once they can. The
// queue is static; the component gives it its frame and pause callbacks.
class QHBrokenNetworkLog : public sk::Behaviour {
public:
    using ResendAction = std::function<void(const std::string& json)>;
    // Whether entries may leave now (a network, an address, the player's consent).
    using CanSendCheck = std::function<bool()>;

    static inline const std::string QHKeyName = "QHJsonName";
    static constexpr int SaveMaxNum = 3000;
    static constexpr int SendNumPer = 5;
    static inline const std::string kSeparator = "+++";

    static QHBrokenNetworkLog* Inst() { return s_inst.get(); }
    static const std::deque<std::string>& jsonList() { return s_jsonList; }

    static void Init(sk::Transform* parent, ResendAction resend, CanSendCheck canSend);
    static void AddNewLog(const std::string& json);
    // Hands `json` straight back unless the server called it a bad request.
    static void AddNewLog(const std::string& error, const std::string& json);
    static void Save();
    // Forgets every entry, in memory and in the store (the player refused tracking).
    static void Purge();
    // No entry is handed back for that many seconds of real time (the service is failing).
    static void HoldOff(double seconds);

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    static void ResetForTests();

private:
    static void Load();
    static inline sk::Handle<QHBrokenNetworkLog> s_inst;
    static inline std::deque<std::string> s_jsonList;
    static inline ResendAction s_resend;
    static inline CanSendCheck s_canSend;
    static inline double s_holdUntil = 0.0;
    static inline bool s_warnedFull = false;
};
