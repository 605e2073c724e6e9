#pragma once

#include "ferry/td_modulef.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// A program directory of its own for each test, with the route database opened in it.
class RouteDbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(module.OpenRouteDatabase(dir.path()).Opened);
    }

    QTemporaryDir dir;
    TDModulef module;
};
