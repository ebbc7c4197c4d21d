#pragma once
#include <memory>
#include <string>

namespace platform {
class SymbolRegistry;
}
namespace norvo2 {
class QBaseDialog;
}

namespace qrx {

class ClassRegistry;

/// The tutorial's dialogs and rows as the art's symbols name them.
void registerGuideDialogArt(platform::SymbolRegistry& registry);
/// The tutorial's dialogs in the class table, each made new from its art
/// (an empty dialog while the art has not arrived): the dialog action asks
/// for them by these names.
void registerGuideDialogClasses(ClassRegistry& registry);
/// A new tutorial dialog of the class, from its art; null for other names.
std::shared_ptr<norvo2::QBaseDialog> makeGuideDialog(const std::string& className);

}  // namespace qrx
