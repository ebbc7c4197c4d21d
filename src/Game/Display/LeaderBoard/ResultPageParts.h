#pragma once
#include <memory>
#include <string>

#include "platform/display/MovieClip.h"

namespace platform {
class TextField;
}

namespace qrx {

/// The result page's board art: title, the medal notice or the player's
/// own row (name, score, rank, photo place). Only drawn into the page.
class ResultPageBaseBoardMobile : public platform::MovieClip {
public:
    ResultPageBaseBoardMobile();
    /// The medal notice for ranks 1 to 3, else the own row.
    void setMyInfo(int64_t rank, int64_t score, const std::string& name);

    std::shared_ptr<platform::TextField> title, prompt_top3, prompt, my_name, my_score, my_rank;
    std::shared_ptr<platform::DisplayObject> prompt_arrow, rank1, rank2, rank3, my_rank_bg, my_icon_blank, bg;
};

/// One row of the top three: its medal, name and score over a photo place.
class ResultPageTileTop3 : public platform::MovieClip {
public:
    ResultPageTileTop3();
    void changeContent(int rank, const std::string& name, int64_t score);

    std::shared_ptr<platform::TextField> player_name, player_score;
    std::shared_ptr<platform::DisplayObject> rank1, rank2, rank3, photo_blank;
};

/// Later and Share: states `up` and `down`, a `title`; a release raises the
/// button's event on the page only when the press began on the button.
class ResultPageBtn : public platform::MovieClip {
public:
    ResultPageBtn(std::string eventType, const char* titleKey);
    bool pressed() const { return m_mouse_down; }
    std::shared_ptr<platform::TextField> title;

private:
    void showPressed(bool down);
    void onPress();
    void onRelease();
    void onOut();
    std::string m_eventType;
    bool m_mouse_down = false;
    std::shared_ptr<platform::DisplayObject> m_up, m_down;
};

class ResultPageBtnLater : public ResultPageBtn {
public:
    ResultPageBtnLater();
};

class ResultPageBtnShare : public ResultPageBtn {
public:
    ResultPageBtnShare();
};

}  // namespace qrx
