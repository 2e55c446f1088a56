#pragma once

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A fixture that gives every test its own empty folder, removed afterwards.
class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tempDir.isValid()); }
    QString path(const QString& name = QString()) const {
        return name.isEmpty() ? tempDir.path() : tempDir.filePath(name);
    }

    QTemporaryDir tempDir;
};
