// Several Qt Test classes in one executable: each registers itself, one main runs them all.
#pragma once

#include <QObject>
#include <functional>
#include <vector>

namespace nolk::test {
std::vector<std::function<QObject*()>>& TestClasses();
}

#define NOLK_TEST_CLASS(Class)                                                                     \
    static const bool Class##Registered = [] {                                                     \
        nolk::test::TestClasses().push_back([] { return new Class; });                             \
        return true;                                                                               \
    }();
