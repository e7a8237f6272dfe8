/*
 * Ends an unfinished exchange on the spot, leaving a finished one's outcome untouched.
 */
#include "engine/net/HttpExchange.h"

namespace sk {

void HttpExchange::Abort() {
    if (done_) return;
    abortRequested_ = true;
    done_ = true;
    code_ = 0;
    text_.clear();
    error_ = kAbortedError;
}

}  // namespace sk
