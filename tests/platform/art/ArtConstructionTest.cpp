/*
 * Builds a small art package in memory, loads it into the library and checks the objects the
 * library constructs from it. The test classes are registered under the names that the package's
 * symbols carry in className, so creating a symbol by name runs one of their constructors. Two of
 * these constructors write what they can see into a shared journal, which turns the order of
 * construction into strings a test can compare. The fixture clears the journal, registers the
 * classes and loads the package before each test. Later tests step the timeline, load further
 * packages beside the first and compare copied drawings.
 */
#include <gtest/gtest.h>

#include "platform/art/ArtLibrary.h"
#include "platform/art/SymbolRegistry.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "support/ProcessReset.h"
#include "support/StageDriver.h"

using namespace platform;

namespace {

// The list is a function-local static and outlives a single test, so SetUp has to clear it or the
// size check would count entries of an earlier test.
std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

/// Records what it sees when its own constructor body runs.
class Probe : public MovieClip {
public:
    Probe() {
        // A Probe made without a parent reports "none" and -1, a count no real container can have,
        // so it can't be mistaken for a child of an empty one.
        std::string p = parent() ? parent()->name() : "none";
        int below = parent() ? parent()->numChildren() : -1;
        // x is cut to an int, while std::to_string prints scaleX with six decimals: a scale of 2
        // reads "2.000000", which is why the test looks for "scaleX=2.0".
        journal().push_back(name() + " sees parent " + p + " with " + std::to_string(below) +
                            " below, x=" + std::to_string(int(x())) + ", scaleX=" + std::to_string(scaleX()));
    }
};

/// A dialog class bound to its art: named children become its members.
class TestDialog : public MovieClip {
public:
    TestDialog() {
        // The lookups work in the constructor body only because the library has attached the
        // children by then. requireChild throws when the child is absent, so a dialog that gets
        // past these lines has both members set.
        m_title = requireChild<TextField>("title");
        m_okButton = requireChild<Probe>("okButton");
        // findChild gives null for an absent name instead of throwing, which suits a child that
        // the art may leave out.
        m_optional = findChild<Sprite>("missing");
        journal().push_back("dialog sees " + std::to_string(numChildren()) + " children");
    }
    std::shared_ptr<TextField> m_title;
    std::shared_ptr<Probe> m_okButton;
    std::shared_ptr<Sprite> m_optional;
};

/// A shape class that draws a mark of its own before the art's drawing.
class MarkedShape : public Shape {
public:
    MarkedShape() {
        graphics().beginFill(0x0000FF);
        // The mark spans x from -10 to -8, outside the art's drawing, so its presence shows in the
        // measured width.
        graphics().drawRect(-10, -10, 2, 2);
        graphics().endFill();
    }
};

class BrokenDialog : public Sprite {
public:
    // BrokenArt has no children, so this lookup throws out of the constructor and create passes
    // the exception on.
    BrokenDialog() { requireChild<Sprite>("closeButton"); }
};

// Describes one placement of a symbol in a frame. Entries that repeat the same id, name and symbol
// in successive frames stand for one object that lives on across them.
ArtPackage::Child symbolChild(const std::string& sym, const std::string& name, uint32_t id, double x = 0,
                              double sx = 1) {
    ArtPackage::Child c;
    c.symbol = sym;
    c.name = name;
    c.id = id;
    // sx stretches the horizontal axis alone and x lands in the translation, so x = 10 and sx = 2
    // give a child at 10 with scaleX 2.
    c.matrix = Matrix(sx, 0, 0, 1, x, 0);
    return c;
}

class ArtConstructionTest : public ::testing::Test, public qrxtest::ProcessReset {
protected:
    void SetUp() override {
        journal().clear();
        auto& reg = SymbolRegistry::getInstance();
        // These strings must match the className values below, since that is how a symbol finds
        // its class.
        reg.registerClass<Probe>("Probe");
        reg.registerClass<TestDialog>("TestDialog");
        reg.registerClass<BrokenDialog>("BrokenDialog");
        reg.registerClass<MarkedShape>("MarkedShape");

        ArtPackage p;
        ArtPackage::Symbol button;
        button.name = "ButtonArt";
        button.className = "Probe";
        button.kind = "movieclip";
        button.graphics = {{"beginFill", {}, 0x00FF00, 1, ""}, {"rect", {0, 0, 40, 20}, 0, 1, ""}};
        // Three empty frames give the labels below something to point at; a label past the last
        // frame makes the parser refuse the package.
        button.frames = {{}, {}, {}};
        button.labels = {{"up", 1}, {"over", 2}, {"down", 3}};
        p.symbols.push_back(button);

        ArtPackage::Symbol dialog;
        dialog.name = "DialogArt";
        dialog.className = "TestDialog";
        dialog.kind = "movieclip";
        ArtPackage::Child title;
        title.kind = ArtPackage::ChildKind::Text;
        title.name = "title";
        title.id = 1;
        title.text = "Hi";
        // The name stays empty on purpose, so that the library has to supply one.
        ArtPackage::Child unnamed;
        unnamed.kind = ArtPackage::ChildKind::Shape;
        unnamed.id = 2;
        unnamed.graphics = {{"beginFill", {}, 0, 1, ""}, {"circle", {5, 5, 5}, 0, 1, ""}};
        auto first = symbolChild("ButtonArt", "first", 3, 10, 2);
        auto ok = symbolChild("ButtonArt", "okButton", 4, 50);
        auto star = symbolChild("ButtonArt", "star", 5, 90);
        // Frame 1: title, shape, first, okButton; frame 2: star replaces first; frame 3: only okButton moves.
        auto okMoved = ok;
        // The copy keeps id 4 and the name, so frame 3 moves the existing button from 50 to 70
        // instead of replacing it.
        okMoved.matrix.tx = 70;
        dialog.frames = {{title, unnamed, first, ok}, {title, unnamed, star, ok}, {title, okMoved}};
        // Frame 3 has no label of its own, which lets a test tell the label in force from the
        // label of the frame itself.
        dialog.labels = {{"idle", 1}, {"busy", 2}};
        p.symbols.push_back(dialog);

        ArtPackage::Symbol marked;
        marked.name = "MarkedArt";
        marked.className = "MarkedShape";
        marked.kind = "shape";
        marked.graphics = {{"beginFill", {}, 0xFF0000, 1, ""}, {"roundRect", {0, 0, 30, 10, 6}, 0, 1, ""}};
        p.symbols.push_back(marked);

        ArtPackage::Symbol broken;
        broken.name = "BrokenArt";
        broken.className = "BrokenDialog";
        p.symbols.push_back(broken);

        // Loaded under a long path, yet later found and imported as plain "test.qxa". A failed
        // ASSERT in SetUp keeps the test body from running on an empty library.
        ASSERT_TRUE(ArtLibrary::getInstance().load("assets/rad_kalith_dialog/test.qxa", p.write(true)).ok());
    }
};

TEST_F(ArtConstructionTest, ChildrenAreAttachedBeforeTheirSetUpAndTheOwnerRunsLast) {
    auto obj = ArtLibrary::getInstance().create("DialogArt");
    auto dialog = std::dynamic_pointer_cast<TestDialog>(obj);
    ASSERT_NE(dialog, nullptr);
    // One entry each from first, okButton and the dialog; the title and the shape have no
    // constructor that writes here.
    ASSERT_EQ(journal().size(), 3u);
    // rfind with position 0 compares at the start only, so this is a prefix test. The entry called
    // first is third in its frame: title and shape are counted, it is not yet counted itself,
    // hence 2. okButton follows it and sees 3.
    EXPECT_EQ(journal()[0].rfind("first sees parent " + dialog->name() + " with 2 below, x=10,", 0), 0u)
        << journal()[0];
    EXPECT_NE(journal()[0].find("scaleX=2.0"), std::string::npos);
    EXPECT_EQ(journal()[1].rfind("okButton sees parent " + dialog->name() + " with 3 below, x=50,", 0), 0u)
        << journal()[1];
    EXPECT_EQ(journal()[2], "dialog sees 4 children");
    EXPECT_EQ(dialog->m_title->text(), "Hi");
    EXPECT_EQ(dialog->m_okButton->parent(), dialog.get());
    EXPECT_EQ(dialog->m_optional, nullptr);
    // The unnamed shape got an automatic name.
    EXPECT_EQ(dialog->getChildAt(1)->name().rfind("instance", 0), 0u);
    // Own graphics of a symbol are drawn before its set-up: the button measures 40 x 20.
    EXPECT_DOUBLE_EQ(dialog->m_okButton->width(), 40);
}

TEST_F(ArtConstructionTest, MissingRequiredChildThrowsAndLeavesNothingBehind) {
    // A constructor that fails throws, while an unknown symbol name is an ordinary null result;
    // callers have to handle the two differently.
    EXPECT_THROW(ArtLibrary::getInstance().create("BrokenArt"), ProgrammingError);
    EXPECT_EQ(ArtLibrary::getInstance().create("NoSuchSymbol"), nullptr);
}

TEST_F(ArtConstructionTest, NamedChildrenChangeWithTheFrame) {
    auto dialog = ArtLibrary::getInstance().createAs<TestDialog>("DialogArt");
    // Held so that later lookups can be compared by pointer: equality proves that the same object
    // survived the frame changes.
    auto ok = dialog->getChildByName("okButton");
    EXPECT_NE(dialog->getChildByName("first"), nullptr);
    EXPECT_EQ(dialog->totalFrames(), 3);

    dialog->gotoAndStop("busy");
    EXPECT_EQ(dialog->currentFrame(), 2);
    EXPECT_EQ(dialog->getChildByName("first"), nullptr);
    ASSERT_NE(dialog->getChildByName("star"), nullptr);
    // star takes the third place in frame 2, between the shape and okButton. Simply appended, it
    // would stand at 3.
    EXPECT_EQ(dialog->getChildIndex(dialog->getChildByName("star").get()), 2);  // in timeline order
    EXPECT_EQ(dialog->getChildByName("okButton"), ok);                          // kept, not rebuilt

    dialog->nextFrame();
    EXPECT_EQ(dialog->getChildByName("star"), nullptr);
    EXPECT_EQ(dialog->getChildByName("okButton"), ok);
    EXPECT_DOUBLE_EQ(ok->x(), 70);
    EXPECT_EQ(dialog->currentLabel(), "busy");  // the last label at or before frame 3
    EXPECT_EQ(dialog->currentFrameLabel(), "");

    dialog->gotoAndStop(1);
    // Going back to frame 1 places a child for the name again, although frame 2 had removed it.
    EXPECT_NE(dialog->getChildByName("first"), nullptr);
    EXPECT_THROW(dialog->gotoAndStop("nope"), ProgrammingError);
}

TEST_F(ArtConstructionTest, PlayingClipsAdvanceOnStageFrames) {
    qrxtest::StageDriver driver;
    auto dialog = ArtLibrary::getInstance().createAs<TestDialog>("DialogArt");
    driver.stage().addChild(dialog);
    int seenOnFrame3 = 0;
    dialog->addFrameScript(3, [&] { ++seenOnFrame3; });
    // Starts on frame 1, so two steps reach frame 3 and its script has run once; the third step
    // wraps to 1.
    dialog->gotoAndPlay(1);
    driver.step(2);
    EXPECT_EQ(dialog->currentFrame(), 3);
    EXPECT_EQ(seenOnFrame3, 1);
    driver.step();
    EXPECT_EQ(dialog->currentFrame(), 1);  // wraps
    dialog->stop();
    driver.step(5);
    EXPECT_EQ(dialog->currentFrame(), 1);
    // The button's own labels.
    auto ok = dialog->m_okButton;
    ok->gotoAndStop("down");
    EXPECT_EQ(ok->currentFrame(), 3);
}

TEST_F(ArtConstructionTest, DefinitionsByClassNameAndImports) {
    auto& lib = ArtLibrary::getInstance();
    EXPECT_TRUE(lib.hasDefinition("TestDialog"));  // the linkage class finds its art
    EXPECT_NE(std::dynamic_pointer_cast<TestDialog>(lib.create("TestDialog")), nullptr);

    ArtPackage importer;
    // The import names the package by bare file name. Listing ButtonArt here is what allows Holder
    // to refer to a symbol its own package doesn't define.
    importer.imports.push_back({"test.qxa", {{1, "ButtonArt"}}});
    ArtPackage::Symbol holder;
    holder.name = "Holder";
    holder.frames = {{symbolChild("ButtonArt", "shared", 1)}};
    importer.symbols.push_back(holder);
    ASSERT_TRUE(lib.load("other.qxa", importer.write()).ok());
    auto h = std::dynamic_pointer_cast<Sprite>(lib.create("Holder"));
    ASSERT_NE(h, nullptr);
    EXPECT_NE(h->findChild<Probe>("shared"), nullptr);

    // A symbol that nests itself is cut off and reported, not a stack overflow.
    ArtPackage loop;
    ArtPackage::Symbol self;
    self.name = "Self";
    self.frames = {{symbolChild("Self", "again", 1)}};
    loop.symbols.push_back(self);
    ASSERT_TRUE(lib.load("loop.qxa", loop.write()).ok());
    EXPECT_NE(lib.create("Self"), nullptr);
}

// Art draws a shape once and copies the drawing into each instance: every
// instance must look as if drawn on its own, and drawing on one leaves the others.
TEST_F(ArtConstructionTest, InstancesOfADrawingAreDrawnAlikeAndApart) {
    auto& lib = ArtLibrary::getInstance();
    auto a = lib.createAs<TestDialog>("DialogArt"), b = lib.createAs<TestDialog>("DialogArt");
    // Child 1 is the unnamed circle, listed second in frame 1 of DialogArt.
    auto shapeOf = [](const std::shared_ptr<TestDialog>& d) {
        return std::dynamic_pointer_cast<Shape>(d->getChildAt(1));
    };
    ASSERT_NE(shapeOf(a), nullptr);
    ASSERT_NE(shapeOf(b), nullptr);
    Shape alone;
    alone.graphics().beginFill(0, 1);
    alone.graphics().drawCircle(5, 5, 5);
    alone.graphics().endFill();
    // Joins the contours of all paths into one list, so it compares geometry and leaves colours
    // out.
    auto outline = [](const Shape& s) {
        std::vector<std::vector<Point>> all;
        for (const auto* p : s.graphics().paths()) all.insert(all.end(), p->contours.begin(), p->contours.end());
        return all;
    };
    EXPECT_EQ(outline(*shapeOf(a)), outline(alone));
    EXPECT_EQ(outline(*shapeOf(b)), outline(alone));
    EXPECT_EQ(shapeOf(a)->width(), alone.width());
    // The circle spans 0 to 10 and the added square 0 to 50, so the width of this instance becomes
    // 50 while the other keeps its circle.
    shapeOf(a)->graphics().beginFill(0, 1);
    shapeOf(a)->graphics().drawRect(0, 0, 50, 50);
    shapeOf(a)->graphics().endFill();
    EXPECT_EQ(shapeOf(a)->width(), 50);
    EXPECT_EQ(outline(*shapeOf(b)), outline(alone));
    // A fresh instance made after that change must still be the plain circle, which shows that the
    // stored drawing was not touched either.
    EXPECT_EQ(lib.createAs<TestDialog>("DialogArt")->getChildAt(1)->width(), alone.width());

    // A class that drew in its constructor keeps its drawing under the art's, each time.
    for (int i = 0; i < 2; ++i) {
        auto marked = lib.createAs<MarkedShape>("MarkedArt");
        ASSERT_NE(marked, nullptr);
        ASSERT_EQ(marked->graphics().paths().size(), 2u);
        EXPECT_EQ(marked->graphics().paths()[0]->color, 0x0000FFu);
        EXPECT_EQ(marked->graphics().paths()[1]->color, 0xFF0000u);
        // The mark starts at -10 and the art's rectangle ends at 30, which makes 40.
        EXPECT_DOUBLE_EQ(marked->width(), 40);
    }
}

TEST_F(ArtConstructionTest, BadPackageLeavesTheLibraryUnchanged) {
    auto& lib = ArtLibrary::getInstance();
    // The length field, bytes 4 to 7, says 9, which is the true size, so the length alone is no
    // reason to refuse these bytes.
    std::vector<unsigned char> junk = {'F', 'Q', 'X', 1, 9, 0, 0, 0, 0};
    EXPECT_FALSE(lib.load("junk.qxa", junk).ok());
    EXPECT_FALSE(lib.has("junk.qxa"));
    EXPECT_TRUE(lib.has("test.qxa"));  // found by file name too
}

}  // namespace
