#pragma once

namespace qrx {

class ClassRegistry;

/// Registers the board's classes (board, components by logical name,
/// tiles) with the class registry, for the class factories' tables.
void registerBoardClasses(ClassRegistry& registry);

}  // namespace qrx
