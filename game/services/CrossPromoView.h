#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/native/NativeObject.h"

// The game's handle of the native cross-promotion view, on the object "CrossPromoObj" that survives
// scene changes. Until the component first runs there is no native view: not ready, nothing shown.
class CrossPromoView : public sk::Behaviour {
public:
    class CrossPromoInterface {
    public:
        virtual ~CrossPromoInterface() = default;
        virtual bool IsReady() = 0;
        virtual void Show(float x, float y, float width, float height, float rotation) = 0;
        virtual void Hide() = 0;
        virtual void ShowFeedList(float x, float y, float width, float height, const std::string& titleFontColor) = 0;
        virtual void HideFeedList() = 0;
    };
    // Over the Java object "com.orvex.utils.AppLovinCrossPromo"; the feed list is not drawn by it.
    class CrossPromoViewAndroid : public CrossPromoInterface {
    public:
        static constexpr const char* kClassName = "com.orvex.utils.AppLovinCrossPromo";
        CrossPromoViewAndroid();
        bool IsReady() override;
        void Show(float x, float y, float width, float height, float rotation) override;
        void Hide() override;
        void ShowFeedList(float, float, float, float, const std::string&) override {}
        void HideFeedList() override {}

    private:
        std::unique_ptr<sk::NativeObject> _ajo;
    };

    static CrossPromoView* Instance() { return _instance.get(); }
    static void Init();

    void Start() override;
    bool IsReady() const;
    void Show(float x, float y, float width, float height, float rotation, bool feedList, const std::string& titleFontColor);
    void Hide(bool feedList);

    static void ResetForTests() { _instance.reset(); }

private:
    static inline sk::Handle<CrossPromoView> _instance;
    std::unique_ptr<CrossPromoInterface> _crossPromoImpl;
};
