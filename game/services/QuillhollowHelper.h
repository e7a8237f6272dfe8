#pragma once

// The first publisher's tracking client. Only the start types that the screens hand each other are
// here yet; the events themselves come with the tracking client.
class QuillhollowHelper {
public:
    enum class LevelStartType {
        None = 0, MainStart = 1, WinContinue = 2, WinReplay = 3, GamePlaySkip = 4, FailAutoReplay = 5, FailSkip = 6,
        FailClickReplay = 7, GamePlayReplay = 8, GameOverHintReplay = 9, RoomNextLevel = 10, MissionNextLevel = 11,
    };
};
