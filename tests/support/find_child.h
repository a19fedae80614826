#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <QString>

namespace testing_support {

// The child of `parent` of type Child named `name`. When there is none the
// test fails, naming what it looked for, and the answer is null.
template <typename Child>
Child* child(const QObject& parent, const char* name) {
    auto* found = parent.findChild<Child*>(QString::fromUtf8(name));
    if (found == nullptr)
        ADD_FAILURE() << "no " << Child::staticMetaObject.className() << " named " << name;
    return found;
}

}  // namespace testing_support
