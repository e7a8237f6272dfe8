#pragma once

// The rating panel's reward settings.
struct RewardModel {
    bool ifButtShow = false;
    int buttCloseCountdown = 0;
};
