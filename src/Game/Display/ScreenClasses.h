#pragma once

namespace platform {
class SymbolRegistry;
}

namespace qrx {

class ClassRegistry;

/// The screens' linkage classes: the dialog art of a package builds the
/// class its symbol names through this table, so every screen class is
/// registered here before the first package loads. One block per screen
/// family; a dialog is registered with `norvo2::registerDialogClass<T>`.
void registerScreenClasses(platform::SymbolRegistry& registry);

/// The dialog registries and the dialog start-up actions, by the class
/// names the class factories give for "UIManager" and "UIDialogsInit".
void registerDialogClasses(ClassRegistry& registry);

}  // namespace qrx
