#pragma once
#include <memory>
#include <string>

#include "engine/core/Transform.h"
#include "engine/dialogue/ActionTask.h"
#include "game/data/LocalizatoinConfig.h"

// A line of speech in the level's bubble: ends once the text is typed and `overDelay` seconds have
// passed; with a positive delay the bubble hides right after.
class Dialog : public sk::ActionTaskOf<sk::Transform> {
public:
    std::shared_ptr<UI::Localization::LocalizatoinConfig> dialogText;
    bool dialogArrowLeft = true;
    float overDelay = 2.f;

    std::string summary() const override;

protected:
    void OnExecute() override;
};
