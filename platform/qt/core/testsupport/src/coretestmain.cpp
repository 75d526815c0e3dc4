// main() of the test programs of code without widgets: one QCoreApplication for the whole run, so that
// queued signals have an event loop to be delivered by.
#include <gtest/gtest.h>
#include <QCoreApplication>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
