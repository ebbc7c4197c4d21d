#pragma once
// Header only: the texts a screen asks for, walked in every shipped locale file.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

namespace qrxtest {

/// A text the code asks for: its package and key.
using ShippedText = std::pair<std::string, std::string>;

inline constexpr const char* SHIPPED_LOCALES[] = {"en_US", "da_DK", "de_DE", "es_ES", "fr_FR", "it_IT", "ja_JP",
                                                  "ko_KR", "nb_NO", "pt_BR", "sv_SE", "tr_TR", "zh_TW"};

/// Every text in the locale file of each shipped locale under `assets`.
inline void expectTextsInEveryLocale(const std::vector<ShippedText>& texts, const std::string& assets) {
    for (const char* locale : SHIPPED_LOCALES) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((assets + "/" + locale + ".xml").c_str())) << locale;
        for (const auto& [pkg, key] : texts)
            EXPECT_TRUE(doc.select_node(("//pkg[@name='" + pkg + "']/string[@key='" + key + "']").c_str()))
                << locale << " " << pkg << "." << key;
    }
}

}  // namespace qrxtest
