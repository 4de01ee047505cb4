#pragma once

#include "engine/layer.h"

namespace klondike {

// The time, score and move panel over the table, and the records table shown after a win.
// It only draws; the game scene decides what to show and when.
class ParameterLayer : public engine::Layer {
  public:
    // Tags of the children.
    static constexpr int kTagTime = 1;
    static constexpr int kTagScore = 2;
    static constexpr int kTagMove = 3;
    static constexpr int kTagRecordValue = 4;    // + row (time, score, ratio)
    static constexpr int kTagRecordCaption = 7;  // + row
    // Kinds of panel text passed to renderParam / updateParam.
    static constexpr int kKindTime = 1;
    static constexpr int kKindScore = 2;
    static constexpr int kKindMove = 3;
    // Rows of the records table.
    static constexpr int kRecordRows = 3;

    static ParameterLayer* create();

    bool init() override;

    // Panel text of one kind (1 time in seconds, 2 score, anything else moves); always true.
    bool renderParam(int kind, int value, int extra, bool animate);
    // Replaces an existing panel text of that kind; false (and nothing shown) when there is none.
    bool updateParam(int kind, int value, int extra, bool animate);
    // Fades the three panel texts out and removes them.
    void eraseParam(bool animate);
    // Records table: values and marks are arrays of three (time in seconds, score, ratio in %);
    // hideRatio leaves the ratio row out. It fades in after a delay.
    void renderRecord(const int* values, const bool* marks, bool hideRatio);
    // Fades the records table out and removes it; always true.
    bool putAwayRecord();
    // Removes every child at once when removeAll is true.
    void reset(bool removeAll);

    virtual bool getIsShortSize() const { return isShortSize; }
    virtual void setIsShortSize(bool value) { isShortSize = value; }
    virtual bool getIsJapanese() const { return isJapanese; }
    virtual void setIsJapanese(bool value) { isJapanese = value; }

  private:
    bool isShortSize = false;  // the 320 x 480 design
    bool isJapanese = false;   // Japanese panel texts
};

}  // namespace klondike
