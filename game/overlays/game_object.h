#pragma once

#include <cstdint>

#include "engine/layer.h"

namespace engine {
class Touch;
}

namespace klondike {

// The message layer over the table: the victory banner and the two question dialogs (first-run
// layout question and review offer). It draws, animates and hit-tests; the game scene decides when
// to show them and what an answer does.
class GameObject : public engine::Layer {
  public:
    // Tags of the children.
    static constexpr int kTagBannerTop = 1;     // "victory" picture, enters from the left
    static constexpr int kTagBannerBottom = 2;  // strip under it, enters from the right
    static constexpr int kTagBannerString = 3;  // "winner" picture, grows in the middle
    static constexpr int kTagReviewDialog = 100;
    static constexpr int kTagSettingDialog = 101;

    // Result kinds for renderResult; the victory banner is the only one this game shows.
    static constexpr int8_t kResultVictory = 11;

    // Answers of the dialog hit tests.
    static constexpr int8_t kAnswerNone = 0;
    static constexpr int8_t kAnswerLeft = 1;   // settings: yes; review: open the review page
    static constexpr int8_t kAnswerRight = 2;  // settings: no; review: later

    static GameObject* create();

    bool init() override;

    // Shows the banner of a result kind (11: victory) and remembers the kind.
    void renderResult(int type);
    // Third banner picture; renderResult schedules it.
    void renderResultString(int type);
    // Slides the banner out and removes it.
    void putAwayResult(bool animate);

    // Shows (pops up) or hides the first-run layout dialog; always true.
    bool popUpSettingDialog(bool show);
    // Hit test on the layout dialog: 0 nothing chosen, 1 yes (reverse layout), 2 no.
    int8_t runSettingDialog(engine::Touch* touch);
    // Shows (pops up) or hides the review dialog; always true.
    bool popUpReviewDialog(bool show);
    // Hit test on the review dialog: 0 nothing chosen, 1 review (opens the page), 2 later.
    int8_t runReviewDialog(engine::Touch* touch);

    virtual int getSerifNum() const { return serifNum; }
    virtual void setSerifNum(int value) { serifNum = value; }
    virtual int8_t getResultType() const { return resultType; }
    virtual void setResultType(int8_t value) { resultType = value; }
    virtual int getFinishType() const { return finishType; }
    virtual void setFinishType(int value) { finishType = value; }

  private:
    // Which of the two dialogs a pop-up or hit test is about.
    enum class Dialog { Setting, Review };

    bool popUpDialog(Dialog dialog, bool show);
    int8_t runDialog(Dialog dialog, engine::Touch* touch);

    int8_t resultOffsetY = 0;  // subtracted from the banner's y positions (design units)
    int32_t serifNum = 0;
    int8_t resultType = 0;  // result kind on display; 0 none
    int32_t finishType = 0;
};

}  // namespace klondike
