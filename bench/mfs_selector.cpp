// The friend selector with 5,000 friends: a search edit (rebuilds the lists
// with the text) and a tab press (rebuilds and sorts the group on show).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "Engine/Classes/SocialNetwork.h"
#include "Engine/GlobalEngine.h"
#include "Game/Display/DialogArtSetup.h"
#include "Game/Display/Dialogs/MFS/MFSDialog.h"
#include "Game/Managers/Viral/FriendListBuf.h"
#include "Game/Managers/Viral/MFSRequests.h"
#include "norvo2/rad/RadStage.h"
#include "norvo2/rad/buttons/QSelectableButton.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/ArtPackage.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "support/ProcessReset.h"
#include "support/TestWiring.h"

namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string readAsset(const std::string& path) {
    std::ifstream in(std::string(QRX_ASSETS_DIR) + "/" + path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The list getter returns a copy of all users and the id lookup builds a new user object on each
// hit, so callers never hold the stored ones. That copying is part of the time whenever the dialog
// asks during a timed pass.
class ManyFriends : public engine::SocialNetwork {
public:
    explicit ManyFriends(int n) {
        for (int i = 1; i <= n; ++i) {
            engine::SocialNetworkUser u(i);
            u.name = "Friend " + std::to_string(i);
            // The size before the push is the position the user is about to take, 0 for the first.
            // Positions stay right when the vector grows and moves its elements, which pointers
            // would not.
            m_index[u.uid()] = m_users.size();
            m_users.push_back(u);
        }
    }
    std::vector<engine::SocialNetworkUser> getFriendUsers() const override { return m_users; }
    std::shared_ptr<engine::SocialNetworkUser> getFriendById(const std::string& id) const override {
        auto it = m_index.find(id);
        return it == m_index.end() ? nullptr : std::make_shared<engine::SocialNetworkUser>(m_users[it->second]);
    }

private:
    std::vector<engine::SocialNetworkUser> m_users;
    std::map<std::string, size_t> m_index;
};

// The reset member is declared first, so it is built before the stage and the dialog and destroyed
// after them.
struct Selector {
    qrxtest::ProcessReset reset;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(760, 600);
    std::shared_ptr<qrx::MFSDialog> dialog;
    explicit Selector(int n) {
        // Only a raw pointer is handed over and this object keeps the ownership, so the destructor
        // has to clear it before the stage is released.
        norvo2::RadStage::stage = stage.get();
        qrx::DialogArtSetup::registerClasses();
        qrx::DialogArtSetup::installFonts("en_US");
        for (const char* name : {"ShareButton", "MFS"}) {
            auto p = platform::ArtPackage::fromDescription(
                readAsset(std::string("rad_kalith_dialog/src/") + name + ".json"));
            if (p.ok())
                platform::ArtLibrary::getInstance().load(std::string("assets/rad_kalith_dialog/") + name + ".qxa",
                                                         p->write(true));
        }
        engine::GlobalEngine::setInternalServerTime(1.7e9, engine::GlobalEngine::ServerTimeSource::LaunchParameter);
        engine::GlobalEngine::updateTimers();
        engine::GlobalEngine::socialNetwork = std::make_shared<ManyFriends>(n);
        std::vector<std::string> all, half;
        for (int i = 1; i <= n; ++i) {
            all.push_back(std::to_string(i));
            // Odd ids only, so 5000 friends give a second group of 2500.
            if (i % 2) half.push_back(std::to_string(i));
        }
        // The lambda keeps its own copies of both lists, since the local ones end with the
        // constructor. It answers at once, inside the call, so no frames have to run before the
        // lists are there.
        qrx::FriendListBuf::source().install(qrxtest::wiringKey(),
                                             [all, half](const std::string&, qrx::FriendListBuf::Callback done) {
                                                 done({{"AllFriends", all}, {"LikesGames", half}});
                                             });
        dialog = platform::ArtLibrary::getInstance().createAs<qrx::MFSDialog>("MFSDialog");
        // Leaves the dialog null and the rest undone; each benchmark tests for this before it uses
        // the dialog.
        if (!dialog) return;
        stage->addChild(dialog);
        // Comes last, once the network, the friend source and the stage are all in place.
        dialog->setData(qrx::MFSDialog::Data{qrx::MFSRequests::NEIGHBOR, "", "bench", {}, {}});
    }
    // The body runs before the members are destroyed, so the globals are cleared while the dialog
    // and the stage still exist.
    ~Selector() {
        qrx::FriendListBuf::source().install(qrxtest::wiringKey(), nullptr);
        engine::GlobalEngine::socialNetwork = nullptr;
        norvo2::RadStage::stage = nullptr;
    }
};

void BM_MFSSelector_Search5000(benchmark::State& state) {
    Selector s(5000);
    // A dialog without all 5000 candidates is reported as an error, so a short list is never timed
    // as if it were the full one.
    if (!s.dialog || s.dialog->candidateIds().size() != 5000) {
        state.SkipWithError("selector not built");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        // The text differs from the previous pass every time. Case aside, 1111 of the names begin
        // with the first text used, friend 4, and 111 with friend 12, so the printed time is a
        // mean over two unlike searches.
        s.dialog->searchText->setText((i++ % 2) ? "friend 12" : "friend 4");
        s.dialog->onSearchEdited();
        benchmark::DoNotOptimize(s.dialog->candidateIds().size());
    }
}
BENCHMARK(BM_MFSSelector_Search5000)->Unit(benchmark::kMillisecond);

void BM_MFSSelector_TabRebuild5000(benchmark::State& state) {
    Selector s(5000);
    if (!s.dialog || !s.dialog->btn_likeGame_friend) {
        state.SkipWithError("selector not built");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        // The first press goes to the group of 2500 and the next to the one of 5000, so from the
        // second pass on each press changes the group, and the mean covers both sizes.
        auto& tab = (i++ % 2) ? s.dialog->btn_all_friend : s.dialog->btn_likeGame_friend;
        tab->click();
        benchmark::DoNotOptimize(s.dialog->candidateIds().size());
    }
}
BENCHMARK(BM_MFSSelector_TabRebuild5000)->Unit(benchmark::kMillisecond);

}  // namespace
