#include "tests/support/soak.h"

#include <QTest>

using namespace kavelo;

// Memory the refreshes may hold at the end beyond what they held after the first
// hundred: room for caches still filling, none for a leak of even a few hundred
// bytes a refresh.
constexpr qint64 allowedGrowth = 4 << 20;

// AddressSanitizer keeps freed memory in quarantine, so resident memory tells
// nothing there; its leak checker looks for leaks at exit instead.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool addressSanitizer = true;
#elif defined(__has_feature)
constexpr bool addressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool addressSanitizer = false;
#endif

class TestSoak : public QObject {
    Q_OBJECT
private slots:
    // 10,000 random refreshes in one process: none fails, and memory ends where
    // the first hundred left it, give or take a few megabytes.
    void tenThousandRefreshes()
    {
        qint64 afterHundred = 0;
        soak::runRefreshes(10'000, 2024, [&](int done) {
            if (done == 100)
                afterHundred = soak::residentBytes();
        });
        const qint64 atEnd = soak::residentBytes();
        if (addressSanitizer)
            QSKIP("resident memory means nothing under AddressSanitizer");
        QVERIFY(afterHundred > 0);
        QCOMPARE_LE(atEnd - afterHundred, allowedGrowth);
    }
};

QTEST_MAIN(TestSoak)
#include "test_soak.moc"
