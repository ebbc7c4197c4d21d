#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "QLocalization/FastLocalizer.h"
#include "QLocalization/QLoc.h"
#include "QLocalization/conjugators/ConjugatorFactory.h"
#include "QLocalization/serializers/StringXMLSerializer.h"
#include "support/ProcessReset.h"

namespace loctest {

/// A localizer over a locale document given as text, made live in QLoc
/// (the plural rule of tokens follows the live locale).
inline std::shared_ptr<QLocalization::FastLocalizer> localizerFromXml(const std::string& xml, bool live = true) {
    QLocalization::StringXMLSerializer reader;
    auto pkg = reader.deserialize(xml);
    EXPECT_TRUE(pkg.ok()) << (pkg.ok() ? "" : pkg.error().message);
    if (!pkg.ok()) return nullptr;
    auto l = std::make_shared<QLocalization::FastLocalizer>(pkg.value());
    l->setConjugator(QLocalization::ConjugatorFactory().newConjugator(*pkg.value()->locale));
    if (live) QLocalization::QLoc::setInstance(l);
    return l;
}

/// Wraps <pkg> elements into a document of the given locale.
inline std::string doc(const std::string& locale, const std::string& pkgs) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<strings locale=\"" + locale + "\" revision=\"\">" + pkgs +
           "</strings>";
}

class LocTest : public ::testing::Test, public qrxtest::ProcessReset {};

}  // namespace loctest
