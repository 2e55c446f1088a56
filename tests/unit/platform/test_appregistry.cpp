/*
 * Exercises a registry that holds objects by type and is reached through a static pointer to the
 * current registry. The tests register stack objects, so the registry must not take ownership.
 */
#include "platform/appregistry.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <memory>

TEST(AppRegistry, ResolvesTheObjectTheRootRegistered) {
    AppRegistry registry;
    QTimer timer;
    EXPECT_EQ(AppRegistry::find<QTimer>(), nullptr);
    registry.put(&timer);
    EXPECT_EQ(AppRegistry::current(), &registry);
    EXPECT_EQ(AppRegistry::find<QTimer>(), &timer);
}

TEST(AppRegistry, ADestroyedObjectIsNoLongerFound) {
    AppRegistry registry;
    auto timer = std::make_unique<QTimer>();
    registry.put(timer.get());
    // The registry has to notice the destruction itself; remove is not called here.
    timer.reset();
    EXPECT_EQ(registry.get<QTimer>(), nullptr);
}

TEST(AppRegistry, RemoveLeavesAnotherObjectOfTheKindRegistered) {
    AppRegistry registry;
    QTimer first;
    QTimer second;
    registry.put(&first);
    // Removal compares the object and not just its type, so one timer cannot evict another.
    registry.remove(&second);
    EXPECT_EQ(registry.get<QTimer>(), &first);
    registry.remove(&first);
    EXPECT_EQ(registry.get<QTimer>(), nullptr);
}

TEST(AppRegistry, ANestedRegistryShadowsAndThenRestoresTheOuterOne) {
    AppRegistry outer;
    QTimer outerTimer;
    outer.put(&outerTimer);
    {
        AppRegistry inner;
        EXPECT_EQ(AppRegistry::current(), &inner);
        // The lookup stops at the inner registry, even though the outer one holds a timer.
        EXPECT_EQ(AppRegistry::find<QTimer>(), nullptr);
    }
    EXPECT_EQ(AppRegistry::current(), &outer);
    EXPECT_EQ(AppRegistry::find<QTimer>(), &outerTimer);
}

TEST(AppRegistry, NothingIsCurrentOnceTheLastRegistryIsGone) {
    { AppRegistry registry; }
    EXPECT_EQ(AppRegistry::current(), nullptr);
}
