#include "tests/support/sanitizers.h"
#include "tests/support/soak.h"

#include <QTest>

using namespace kavelo;

// Qt's caches of glyphs and fallback faces fill as new texts meet new faces and
// shaping contexts: within a hundred refreshes with a few faces installed, within
// a few thousand on a machine with hundreds. Memory is measured from then on.
constexpr int refreshes = 12'000;
constexpr int cachesFilled = 4'000;
// Memory the refreshes may hold at the end beyond what they held once the caches
// were filled: room for the last of them, none for a leak of even a few hundred
// bytes a refresh.
constexpr qint64 allowedGrowth = 4 << 20;

class TestSoak : public QObject {
    Q_OBJECT
private slots:
    // Thousands of random refreshes in one process: none fails, and memory ends
    // where it stood once the caches were filled, give or take a few megabytes.
    void thousandsOfRefreshes()
    {
        qint64 filled = 0;
        soak::runRefreshes(refreshes, 2024, [&](int done) {
            if (done == cachesFilled)
                filled = soak::residentBytes();
        });
        const qint64 atEnd = soak::residentBytes();
        if (addressSanitizer)
            QSKIP("resident memory means nothing under AddressSanitizer");
        QVERIFY(filled > 0);
        QCOMPARE_LE(atEnd - filled, allowedGrowth);
    }
};

QTEST_MAIN(TestSoak)
#include "test_soak.moc"
