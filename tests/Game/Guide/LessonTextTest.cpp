// The lessons that name the size of a group a tap clears name the rule the
// board applies, in every shipped locale.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "Game/GemBox/component/ClickChecker.h"
#include "support/ShippedTexts.h"

namespace {

/// How each locale writes two and three in these texts.
const std::map<std::string, std::map<size_t, std::vector<std::string>>> NUMBERS = {
    {"en_US", {{2, {"two"}}, {3, {"three"}}}},
    {"da_DK", {{2, {" to "}}, {3, {"tre"}}}},
    {"de_DE", {{2, {"zwei"}}, {3, {"drei"}}}},
    {"es_ES", {{2, {"dos"}}, {3, {"tres"}}}},
    {"fr_FR", {{2, {"deux"}}, {3, {"trois"}}}},
    {"it_IT", {{2, {"due"}}, {3, {"tre"}}}},
    {"ja_JP", {{2, {"2つ", "二つ"}}, {3, {"3つ", "三つ"}}}},
    {"ko_KR", {{2, {"두 개", "2개"}}, {3, {"세 개", "3개"}}}},
    {"nb_NO", {{2, {" to "}}, {3, {"tre"}}}},
    {"pt_BR", {{2, {"duas", "dois"}}, {3, {"três"}}}},
    {"sv_SE", {{2, {"två"}}, {3, {"tre"}}}},
    {"tr_TR", {{2, {"İki", "iki"}}, {3, {"Üç", "üç"}}}},
    {"zh_TW", {{2, {"兩顆", "二顆"}}, {3, {"三顆"}}}},
};

bool names(const std::string& text, const std::vector<std::string>& forms) {
    for (const auto& f : forms)
        if (text.find(f) != std::string::npos) return true;
    return false;
}

TEST(LessonText, TheGroupSizeTaughtIsTheOneATapNeeds) {
    const size_t rule = qrx::ClickChecker::MIN_GROUP_SIZE;
    ASSERT_EQ(rule, 3u) << "extend the table of numbers";
    // The first lesson's tip and the first screen's hint.
    const char* keys[] = {"UI_Dialog_Tutorial_Tip_Text1", "HomeScreenTip"};
    for (const char* locale : qrxtest::SHIPPED_LOCALES) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((std::string(QRX_ASSETS_DIR) + "/" + locale + ".xml").c_str())) << locale;
        const auto& forms = NUMBERS.at(locale);
        for (const char* key : keys) {
            SCOPED_TRACE(std::string(locale) + " " + key);
            const std::string text =
                doc.select_node((std::string("//pkg[@name='Dialogs']/string[@key='") + key + "']").c_str())
                    .node()
                    .child("original")
                    .text()
                    .as_string();
            ASSERT_FALSE(text.empty());
            EXPECT_TRUE(names(text, forms.at(rule))) << text;
            EXPECT_FALSE(names(text, forms.at(rule - 1))) << text;
        }
    }
}

}  // namespace

namespace {

/// The English text of a lesson key, in lower case.
std::string english(const std::string& key) {
    pugi::xml_document doc;
    doc.load_file((std::string(QRX_ASSETS_DIR) + "/en_US.xml").c_str());
    std::string t = doc.select_node(("//pkg[@name='Dialogs']/string[@key='" + key + "']").c_str())
                        .node()
                        .child("original")
                        .text()
                        .as_string();
    for (auto& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
}

// The power-up selection lesson: each spotlight is followed at once by the
// tip that names the button it lights (so the tip lies over the dimming,
// not under it), and no tip elsewhere tells the player to tap those buttons.
TEST(LessonText, EachSpotlightsTipNamesTheButtonItLights) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((std::string(QRX_ASSETS_DIR) + "/configs/Config.xml").c_str()));
    const pugi::xml_node round = doc.select_node("//BasicConfig[@name='Guide']/Property[@name='GuidedRound']").node();
    ASSERT_TRUE(round);
    // The spotlights' centres on the selection dialog: the Super power-up and Play.
    const std::map<int, std::string> lit = {{43, "super"}, {159, "play"}};
    std::vector<pugi::xml_node> steps(round.children("action").begin(), round.children("action").end());
    int spotlights = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        const pugi::xml_node f = steps[i].child("function");
        const pugi::xml_node tip = steps[i].child("dialog");
        if (std::string(f.attribute("name").as_string()) == "displayUISpotlight") {
            ++spotlights;
            const int x = f.attribute("centerX").as_int();
            SCOPED_TRACE(x);
            ASSERT_TRUE(lit.count(x));
            ASSERT_LT(i + 1, steps.size());
            const pugi::xml_node next = steps[i + 1].child("dialog");
            ASSERT_EQ(std::string(next.attribute("type").as_string()), "TipDialog") << "the tip comes after";
            const std::string text = english(next.attribute("text").as_string());
            EXPECT_NE(text.find("tap " + lit.at(x)), std::string::npos) << text;
            for (const auto& [other, name] : lit) {
                if (other != x) {
                    EXPECT_EQ(text.find(name), std::string::npos) << text;
                }
            }
            ++i;
        } else if (std::string(tip.attribute("type").as_string()) == "TipDialog") {
            const std::string text = english(tip.attribute("text").as_string());
            SCOPED_TRACE(tip.attribute("text").as_string());
            ASSERT_FALSE(text.empty());
            for (const auto& [x, name] : lit) EXPECT_EQ(text.find("tap " + name), std::string::npos) << text;
        }
    }
    EXPECT_EQ(spotlights, 2);
}

}  // namespace
