/*
 * Builds small symbol trees, instantiates them and checks which part is bound to a name when
 * several carry it, which names stay unbound, and what a closed class refuses. The two art classes
 * run the naming walk in their constructors, so making a symbol already performs the binding under
 * test. Further tests take a child out of a layout and put it back, and check the argument order
 * of bound functions and the line breaks of a byte dump.
 */
#include "RadFixture.h"
#include "norvo2/rad/containers/EmptyContainer.h"
#include "norvo2/rad/containers/QContainer.h"
#include "norvo2/rad/containers/layouts/BaseLayout.h"
#include "norvo2/rad/containers/text/HTextContainer.h"
#include "norvo2/rad/util/QuiUtil.h"
#include "norvo2/rad/util/SuperFunction.h"

#include <sstream>

using namespace radtest;
using namespace norvo2;

namespace {

/// An open art class that binds itself with the first-found walk.
class Bound : public BaseUI {
public:
    Bound() {
        // The walk in the next line fills title, so the member has to be declared before it runs.
        declareMember("title", title);
        QuiUtil::setNamedInstances(*this);
    }
    std::shared_ptr<platform::DisplayObject> title;
};

/// A closed class that declares nothing.
class Closed : public EmptyContainer {
public:
    Closed() { QuiUtil::setNamedInstances(*this); }
};

class BindingTest : public RadTest {
protected:
    // Symbols name their class by string, so both classes must be registered before a test makes
    // one.
    BindingTest() {
        platform::SymbolRegistry::getInstance().registerClass<Bound>("Bound");
        platform::SymbolRegistry::getInstance().registerClass<Closed>("Closed");
    }
};

}  // namespace

// Which part wins a name: one fixture per rule, the expected owner of "title".
TEST_F(BindingTest, WhichPartWinsAName) {
    struct Case {
        const char* what;
        std::vector<json> symbols;   // the last one is the top object
        const char* expectedParent;  // name of the winner's parent ("" = the top object)
        double expectedX;
    };
    // The winner is told by its x, which differs between boxes sharing the name and is relative to
    // its own parent: in the second case 7, not 107, although q is placed at 100.
    std::vector<Case> cases = {
        {"two direct children: the lower one",
         {symbol("Top0", "Bound", {box("title", 1, 0, 5, 5), box("title", 2, 0, 5, 5)})},
         "",
         1},
        {"a QContainer's part replaces an earlier direct child",
         {symbol("Q1", "QContainer", {box("backing", 0, 0, 50, 50), box("title", 7, 0, 5, 5)}),
          symbol("Top1", "Bound", {box("title", 1, 0, 5, 5), place("Q1", "q", 100)})},
         "q",
         7},
        {"an EmptyContainer's part keeps the name against a later direct child",
         {symbol("E2", "EmptyContainer", {box("title", 8, 0, 5, 5)}),
          symbol("Top2", "Bound", {place("E2", "e", 100), box("title", 1, 0, 5, 5)})},
         "e",
         8},
        {"a text container bubbles only its field",
         {symbol("T3", "HTextContainer", {text("title", 9, 0, 80, 30, "Hi"), box("icon", 0, 0, 5, 5)}),
          symbol("Top3", "Bound", {place("T3", "t", 100)})},
         "t",
         9},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        load(c.symbols);
        auto top = make<Bound>(c.symbols.back()["name"].get<std::string>());
        ASSERT_NE(top, nullptr);
        ASSERT_NE(top->title, nullptr);
        std::string parentName = top->title->parent() == top.get() ? "" : top->title->parent()->name();
        EXPECT_EQ(parentName, c.expectedParent);
        EXPECT_EQ(top->title->x(), c.expectedX);
        EXPECT_FALSE(top->hasNamed("icon")) << "a text container's other children never bubble";
    }
}

TEST_F(BindingTest, AutomaticNamesAndMinHeightAreNeverBoundButALayoutsBackingIs) {
    load(
        {symbol("L", "VLayout", {box("minHeight", 0, 0, 5, 50), box("backing", 0, 0, 40, 40), box("row", 0, 50, 5, 5)}),
         symbol("Top", "Bound", {box("", 0, 0, 5, 5), box("myinstance", 0, 0, 5, 5), place("L", "list")})});
    auto top = make<Bound>("Top");
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->hasNamed("myinstance"));
    EXPECT_TRUE(top->hasNamed("backing"));
    EXPECT_TRUE(top->hasNamed("row"));
    EXPECT_FALSE(top->hasNamed("minHeight"));
    // rfind with position 0 can match only at the start, so this is a prefix test: an automatic
    // name such as instance5 would fail it, while myinstance passes.
    for (auto& [name, part] : top->extraProperties()) EXPECT_NE(name.rfind("instance", 0), 0u) << name;
}

TEST_F(BindingTest, AClosedClassRefusesAnUndeclaredName) {
    load({symbol("C", "Closed", {box("stray", 0, 0, 5, 5)})});
    // The refusal comes out of the walk in the constructor, so make() itself throws.
    EXPECT_THROW(make("C"), platform::ProgrammingError);
}

TEST_F(BindingTest, MutableContainersPutBackOnlyWhatTheyTookOut) {
    load({symbol("Row", "HLayout", {box("a", 10, 0, 40, 5), box("b", 60, 0, 50, 5)}),
          symbol("Holder", "EmptyContainer", {place("Row", "row")}, "sprite")});
    auto row = make<HLayout>("Row");
    auto b = std::dynamic_pointer_cast<BaseUI>(row->getChildByName("b"));
    EXPECT_EQ(b, nullptr) << "plain boxes are not toolkit objects";
    auto a = row->getChildByName("a");
    QuiUtil::removeFromParentContainer(a);
    EXPECT_EQ(a->parent(), nullptr);
    QuiUtil::addToParentContainer(a);  // no parent now: nothing to put it back into
    EXPECT_EQ(a->parent(), nullptr);
    // Called on the row itself, so it needs no current parent to find where the child belongs.
    row->addItem(a);
    EXPECT_EQ(a->parent(), row.get());
    // Removing a left b at index 0, so a returns at index 1. Only the drawing order changes: the
    // layout still takes a first and leaves it at 10 instead of moving it behind b.
    EXPECT_EQ(row->getChildIndex(a.get()), 1) << "a child put back is drawn on top";
    row->doLayout();
    EXPECT_EQ(a->x(), 10) << "and keeps its place in the layout order";
}

TEST(SuperFunctionTest, AppendsTheBoundValuesAfterTheCallersArguments) {
    EXPECT_EQ(SuperFunction::create(nullptr, {1}), nullptr);
    std::vector<std::string> seen;
    auto f = SuperFunction::create(
        [&](const SuperFunction::Args& a) {
            for (auto& v : a)
                seen.push_back(v.type() == typeid(int) ? std::to_string(std::any_cast<int>(v))
                                                       : std::any_cast<std::string>(v));
            // any_cast needs the exact type: the count is stored as size_t and must be read back
            // as size_t below.
            return std::any(a.size());
        },
        {7, std::string("t")});
    auto r = f({std::string("x")});
    EXPECT_EQ(std::any_cast<size_t>(r), 3u);
    EXPECT_EQ(seen, (std::vector<std::string>{"x", "7", "t"}));
}

TEST(QuiUtilTest, ByteDumpWritesSixteenToALineAfterAnEmptyLine) {
    std::vector<unsigned char> bytes(20);
    // Twenty bytes fill one line of sixteen and put four on a second. 16 * 13 = 208 = 0xd0 starts
    // the second line, and 19 * 13 = 247 = 0xf7 is the last value, still within a byte.
    for (int i = 0; i < 20; ++i) bytes[i] = static_cast<unsigned char>(i * 13);
    std::ostringstream out;
    QuiUtil::printBytes(&bytes, out);
    std::string s = out.str();
    EXPECT_EQ(s.rfind("\n0x0 0xd 0x1a ", 0), 0u) << s;
    EXPECT_EQ(s.substr(s.rfind('\n') + 1), "0xd0 0xdd 0xea 0xf7 ");
    std::ostringstream empty;
    std::vector<unsigned char> none;
    QuiUtil::printBytes(&none, empty);
    // The line break comes before the bytes, so empty input still writes one.
    EXPECT_EQ(empty.str(), "\n");
}
