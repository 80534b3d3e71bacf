#include <QCoreApplication>
#include <gtest/gtest.h>

// The command tests start zestawak-cli through the process runner, whose QProcess wants an
// application object.
int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
