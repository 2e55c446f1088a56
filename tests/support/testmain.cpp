#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

#include "support/softassertfailure.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QStandardPaths::setTestModeEnabled(true);
    // An input method from the developer's session would bring its keyboard into the tests.
    qunsetenv("QT_IM_MODULE");
    QApplication app(argc, argv);
    QApplication::setOrganizationName("anamnese-tests");
    QApplication::setApplicationName("anamnese-tests");
    ::testing::InitGoogleTest(&argc, argv);
    SoftAssertFailure softAssertsFailTests;
    return RUN_ALL_TESTS();
}
