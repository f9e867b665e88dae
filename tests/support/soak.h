#pragma once

#include "engine/bannerrequest.h"

#include <QRandomGenerator>

#include <functional>

// Many random refreshes in one process, for the soak test and its figures in
// kavelo-bench.
namespace kavelo::soak {

// Resident memory of this process in bytes, from /proc/self/statm; 0 where
// there is no such file.
qint64 residentBytes();

// Random values of the seven inputs of a refresh: texts of every kind of
// character, a dozen fonts (two above 64 px) with any lines and colour, size
// texts empty and not, both modes and the others, dot and space strings (empty
// ones too), trim on and off.
class RandomRequests {
public:
    explicit RandomRequests(quint32 seed) : random(seed) {}
    BannerRequest next();

    // One of a dozen: face, size in pixels, bold, italic and pitch.
    struct Font {
        const char *face;
        int pixelHeight;
        bool bold;
        bool italic;
        FontPitch pitch;
    };

private:
    QString text();
    BannerFont font(const Font &chosen);
    QString piece(int most);

    QRandomGenerator random;
    qsizetype made = 0;
};

// Runs refreshes through UpdateBanner with one work bitmap and a window of
// plain values, as the window would, letting Qt's own upkeep run in between.
// afterRefresh is told how many have run so far.
void runRefreshes(int count, quint32 seed, const std::function<void(int done)> &afterRefresh);

} // namespace kavelo::soak
