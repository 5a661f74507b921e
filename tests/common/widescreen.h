#pragma once
// A test's main() on a headless screen of 1600 × 1000 pixels (the offscreen
// platform's own screen is smaller than the main window's design size).
#include <QApplication>
#include <QtTest>

#define QTEST_MAIN_ON_WIDE_SCREEN(TestObject)                                                        \
    int main(int argc, char *argv[])                                                                 \
    {                                                                                                \
        if (qgetenv("QT_QPA_PLATFORM") == "offscreen")                                               \
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" BRENIT_TEST_DATA "/screen-1600x1000.json"); \
        QApplication app(argc, argv);                                                                \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                     \
        TestObject test;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                   \
        return QTest::qExec(&test, argc, argv);                                                      \
    }
