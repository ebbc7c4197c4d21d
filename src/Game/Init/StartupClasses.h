#pragma once

namespace qrx {

class ClassRegistry;

/// Registers the classes the start-up makes by factory name: the
/// configuration and art actions, the delayed asset loaders and the URL
/// transforms. Idempotent.
void registerStartupClasses(ClassRegistry& registry);

}  // namespace qrx
