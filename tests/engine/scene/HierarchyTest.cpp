#include "engine/scene/Scene.h"
#include "engine/scene/SingleInstance.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace rm;

namespace {
std::string names(const std::vector<GameObject*>& list) {
    std::string s;
    for (GameObject* o : list)
        s += o->name();
    return s;
}

class HierarchyTest : public ::testing::Test {
  protected:
    HierarchyTest() {
        parent = scene.createObject("P");
        for (const char* n : {"a", "b", "c", "d"})
            scene.createObject(n, parent);
    }
    Scene scene;
    GameObject* parent;
};
} // namespace

TEST_F(HierarchyTest, SetSiblingIndexMovesAmongSiblings) {
    struct Case {
        const char* child;
        int index;
        const char* want;
    };
    for (Case c : std::vector<Case>{{"a", 2, "bcad"},
                                    {"d", 0, "dabc"},
                                    {"b", 3, "acdb"},
                                    {"b", -1, "acdb"},
                                    {"c", 99, "abdc"},
                                    {"c", 2, "abcd"}}) {
        Scene s;
        GameObject* p = s.createObject("P");
        for (const char* n : {"a", "b", "c", "d"})
            s.createObject(n, p);
        GameObject* moved = p->find(c.child);
        moved->setSiblingIndex(c.index);
        EXPECT_EQ(names(p->children()), c.want) << c.child << " to " << c.index;
        EXPECT_EQ(moved->siblingIndex(), int(std::string(c.want).find(c.child)));
    }
}

TEST_F(HierarchyTest, LastAndFirstSibling) {
    parent->find("a")->setAsLastSibling();
    EXPECT_EQ(names(parent->children()), "bcda");
    parent->find("c")->setAsFirstSibling();
    EXPECT_EQ(names(parent->children()), "cbda");
}

TEST_F(HierarchyTest, RootsHaveASiblingOrderToo) {
    GameObject* x = scene.createObject("x");
    GameObject* y = scene.createObject("y");
    EXPECT_EQ(names(scene.roots()), "Pxy");
    EXPECT_EQ(x->siblingIndex(), 1);
    y->setSiblingIndex(0);
    EXPECT_EQ(names(scene.roots()), "yPx");
    y->setAsLastSibling();
    EXPECT_EQ(names(scene.roots()), "Pxy");
    parent->setAsLastSibling();
    EXPECT_EQ(names(scene.roots()), "xyP");
}

TEST_F(HierarchyTest, TreeOrderIsDepthFirstInSiblingOrderAndFollowsChanges) {
    GameObject* a = parent->find("a");
    scene.createObject("deep", a);
    GameObject* later = scene.createObject("later");
    auto order = [&](const char* n) { return scene.treeOrder(*scene.find(n)); };
    EXPECT_LT(order("a"), order("deep"));
    EXPECT_LT(order("deep"), order("b"));
    EXPECT_LT(order("d"), order("later"));
    a->setAsLastSibling();
    EXPECT_LT(order("d"), order("a"));
    EXPECT_LT(order("a"), order("deep"));
    later->setSiblingIndex(0);
    EXPECT_LT(order("later"), order("P"));
}

TEST_F(HierarchyTest, SetParentKeepsTheActiveFlagConsistentAndRefusesCycles) {
    GameObject* a = parent->find("a");
    GameObject* off = scene.createObject("off");
    off->setActive(false);
    a->setParent(off);
    EXPECT_FALSE(a->activeInHierarchy());
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(names(parent->children()), "bcd");
    a->setParent(parent, 1);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(names(parent->children()), "bacd");
    parent->setParent(a); // would put P under its own child
    EXPECT_EQ(parent->parent(), nullptr);
}

TEST_F(HierarchyTest, FindByPathAndDeep) {
    GameObject* deep = scene.createObject("Close", parent->find("b"));
    EXPECT_EQ(parent->find("b/Close"), deep);
    EXPECT_EQ(parent->find("b/Nope"), nullptr);
    EXPECT_EQ(parent->findDeep("Close"), deep);
    EXPECT_EQ(scene.find("Close"), deep);
    parent->setActive(false);
    EXPECT_EQ(scene.find("Close"), nullptr);
    EXPECT_EQ(scene.find("Close", true), deep);
}

namespace {
struct Tag : Component {};
} // namespace

TEST_F(HierarchyTest, SearchesSkipWhatIsBeingDestroyed) {
    for (GameObject* ch : parent->children())
        ch->addComponent<Tag>();
    GameObject* b = parent->find("b");
    Tag* extra = b->addComponent<Tag>();
    scene.start();
    EXPECT_EQ(scene.findObjectsOfType<Tag>().size(), 5u);
    scene.destroy(parent->find("a"));
    scene.destroy(extra);
    EXPECT_EQ(scene.findObjectsOfType<Tag>().size(), 3u);
    EXPECT_EQ(b->getComponents<Tag>().size(), 1u);
    EXPECT_EQ(parent->getComponentsInChildren<Tag>().size(), 3u);
    EXPECT_EQ(scene.findObjectOfType<Tag>(), b->getComponent<Tag>());
    scene.tick(1.f / 60);
    EXPECT_EQ(scene.findObjectsOfType<Tag>().size(), 3u);
}

namespace {
struct Hub : Component, SingleInstance<Hub> {
    int id;
    explicit Hub(int i) : id(i) {}
    void Awake() override { registerInstance(this); }
    void OnDestroy() override { unregisterInstance(this); }
};
} // namespace

TEST(SingleInstanceTest, ALaterDuplicateDestroysItsOwnObject) {
    test::LogCapture log;
    Scene scene;
    scene.createObject("first")->addComponent<Hub>(1);
    GameObject* second = scene.createObject("second");
    second->addComponent<Hub>(2);
    scene.start();
    ASSERT_NE(Hub::instance(), nullptr);
    EXPECT_EQ(Hub::instance()->id, 1);
    EXPECT_EQ(scene.find("second"), nullptr);
    EXPECT_EQ(scene.objectCount(), 1u) << "the duplicate's object is gone before the first frame";
    EXPECT_TRUE(log.contains("A second (anonymous namespace)::Hub was created"));
}

TEST(SingleInstanceTest, TheInstanceIsClearedWithItsObjectAndMayBeReplaced) {
    Scene scene;
    GameObject* first = scene.createObject("first");
    first->addComponent<Hub>(1);
    scene.start();
    scene.destroy(first);
    // A replacement made in the same frame takes over from the one on its way out.
    scene.createObject("replacement")->addComponent<Hub>(2);
    ASSERT_NE(Hub::instance(), nullptr);
    EXPECT_EQ(Hub::instance()->id, 2);
    scene.tick(1.f / 60);
    ASSERT_NE(Hub::instance(), nullptr);
    EXPECT_EQ(Hub::instance()->id, 2);
    EXPECT_NE(scene.find("replacement"), nullptr);
}

TEST(SingleInstanceTest, NoInstanceAfterTheSceneIsGone) {
    {
        Scene scene;
        scene.createObject("hub")->addComponent<Hub>(1);
        scene.start();
        EXPECT_NE(Hub::instance(), nullptr);
    }
    EXPECT_EQ(Hub::instance(), nullptr);
}
