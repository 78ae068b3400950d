// The Application keeps the "C" numeric conventions whatever locale the environment asks for.
#include "platform/application.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "base/format.h"

namespace orv {
namespace {

// Builds a German locale into `dir` when the system has the locale sources; false otherwise.
bool BuildGermanLocale(const QString& dir) {
    QProcess localedef;
    localedef.start("localedef", {"-i", "de_DE", "-f", "UTF-8", dir + "/de_DE.UTF-8"});
    return localedef.waitForFinished(60000) && localedef.exitStatus() == QProcess::NormalExit &&
           QDir(dir + "/de_DE.UTF-8").exists();
}

TEST(Application, NumbersStayInTheCLocaleUnderAGermanEnvironment) {
    QTemporaryDir locales;
    ASSERT_TRUE(locales.isValid());
    const bool german = BuildGermanLocale(locales.path());
    if (german) {
        setenv("LOCPATH", locales.path().toLocal8Bit().constData(), 1);
        setenv("LC_ALL", "de_DE.UTF-8", 1);
        // The environment really asks for a decimal comma.
        ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr);
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
        std::setlocale(LC_ALL, "C");
    } else {
        setenv("LC_ALL", "C.UTF-8", 1);
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);

    int argc = 1;
    char name[] = "application_test";
    char* argv[] = {name, nullptr};
    Application app(argc, argv);

    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    EXPECT_DOUBLE_EQ(std::strtod("1.5", nullptr), 1.5);
    EXPECT_EQ(Format("%.2f", 19.25), "19.25");
    EXPECT_EQ(QLocale().decimalPoint(), ".");
    if (german) {
        // Everything but numbers follows the user's locale.
        EXPECT_STRNE(std::setlocale(LC_CTYPE, nullptr), "C");
    }
}

}  // namespace
}  // namespace orv
