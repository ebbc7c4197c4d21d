#pragma once
#include <string>
#include <vector>

namespace qrx {

/// An embedded sound bundle: member names are the sound ids, the data is
/// "<embeddedRoot>/<folder>/<id>.wav" (see AssetEmbeds::embeddedRoot).
class SoundBundle {
public:
    SoundBundle() : SoundBundle("sounds", IDS()) {}
    virtual ~SoundBundle() = default;
    /// The 52 ids of the full bundle.
    static const std::vector<std::string>& IDS();
    const std::vector<std::string>& ids() const { return m_ids; }
    /// The folder the bundle's files are read from (empty without a root).
    std::string directory() const;

protected:
    SoundBundle(std::string folder, const std::vector<std::string>& ids) : m_folder(std::move(folder)), m_ids(ids) {}

private:
    std::string m_folder;
    std::vector<std::string> m_ids;
};

/// The tutorial's 20 sounds, with data of their own.
class SoundBundle_FTUE : public SoundBundle {
public:
    SoundBundle_FTUE() : SoundBundle("sounds_ftue", IDS()) {}
    static const std::vector<std::string>& IDS();
};

}  // namespace qrx
