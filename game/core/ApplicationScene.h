#pragma once
#include "engine/core/Sequence.h"
#include "game/core/NQApplication.h"

// The application object of the start-up scene: runs the start-up chain once.
class ApplicationScene : public NQApplication {
public:
    // True once the start-up advert-consent poll has ended.
    static bool GetGDPRFinish() { return s_gdprFinish; }

    void SuperOnAwake() override;
    void OnApplicationFocus(bool hasFocus) override;

    void Initialize();
    void InitRemoteAB();
    void InitGameComponent();
    void InitQH();
    // 1070 Mode_Default, 1071 Mode_B, 1072 Mode_C, any other version Mode_OldUser.
    static void SetABType(int version);
    // Seconds the game components wait for a remote configuration that is not ready at start.
    static constexpr float kRemoteConfigDelay = 3.f;
    sk::Sequence GetGDPRInfo();

    // How often the consent is read again while the native SDK is not ready, and how far apart.
    static constexpr int kConsentRetries = 6;
    static constexpr float kConsentRetryDelay = 0.5f;

    static void ResetForTests() { s_gdprFinish = false; }

private:
    friend struct ApplicationSceneTestAccess;
    static inline bool s_gdprFinish = false;
};

// Lets tests end the start-up consent poll without running the start-up.
struct ApplicationSceneTestAccess {
    static void Finish() { ApplicationScene::s_gdprFinish = true; }
};
