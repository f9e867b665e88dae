#include "bench/bannerboxbench.h"

#include "forms/bannerbox.h"
#include "forms/fontsubstitutions.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace kavelo;

namespace {

// The banner box's size and font in the main window's layout.
constexpr QSize boxSize(513, 145);
constexpr int bannerRows = 30;

QFont bannerFont()
{
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    font.setPointSize(8);
    return font;
}

struct Mode {
    const char *name;
    QString cells; // the characters a row of this mode is made of
};

// Rows of the mode's characters in a fixed pseudo-random order, each with CR LF.
QString bannerText(const Mode &mode, int width)
{
    QString text;
    text.reserve(qsizetype(bannerRows) * (width + 2));
    quint32 state = 12345;
    for (int row = 0; row < bannerRows; ++row) {
        for (int column = 0; column < width; ++column) {
            state = state * 1664525u + 1013904223u;
            text += mode.cells[qsizetype(state >> 16) % mode.cells.size()];
        }
        text += QStringLiteral("\r\n");
    }
    return text;
}

// Median milliseconds of work(), sampled for about 0.3 s, at least 3 times.
double medianMs(const std::function<void()> &work)
{
    std::vector<double> times;
    QElapsedTimer total;
    total.start();
    while (times.size() < 3 || (total.elapsed() < 300 && times.size() < 200)) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

// Milliseconds of one call.
double onceMs(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// Paints whatever the last change left to paint, as the event loop would.
void paintPending()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

struct Timings {
    double assign;
    double repaint;
    double stepRight;
    double stepDown;
};

// One box shown on its own, scrolled to the middle of its rows.
Timings measure(QAbstractScrollArea &box, double assign)
{
    box.resize(boxSize);
    box.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box.show();
    QElapsedTimer waited;
    waited.start();
    while (!box.windowHandle()->isExposed() && waited.elapsed() < 5000)
        QCoreApplication::processEvents();
    QScrollBar *horizontal = box.horizontalScrollBar();
    QScrollBar *vertical = box.verticalScrollBar();
    horizontal->setValue(horizontal->maximum() / 2);
    vertical->setValue(vertical->maximum() / 2);
    box.viewport()->repaint();

    Timings timings{};
    timings.assign = assign;
    timings.repaint = medianMs([&] { box.viewport()->repaint(); });
    // Back and forth, so that every step starts from the middle.
    const auto step = [](QScrollBar *bar) {
        bool forward = true;
        return [bar, forward]() mutable {
            bar->triggerAction(forward ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
            forward = !forward;
            paintPending();
        };
    };
    timings.stepRight = medianMs(step(horizontal));
    timings.stepDown = medianMs(step(vertical));
    box.hide();
    return timings;
}

Timings measurePlainTextEdit(const QString &text)
{
    QPlainTextEdit box;
    box.setFont(bannerFont());
    box.setReadOnly(true);
    box.setLineWrapMode(QPlainTextEdit::NoWrap);
    return measure(box, onceMs([&] { box.setPlainText(text); }));
}

Timings measureBannerBox(const QString &text)
{
    BannerBox box;
    box.setFont(bannerFont());
    return measure(box, onceMs([&] { box.setBannerText(text); }));
}

} // namespace

void bannerBoxRepaint()
{
    installFontSubstitutions();
    std::printf("Banner box, %dx%d, %d rows, scrolled to the middle (median ms)\n", boxSize.width(), boxSize.height(),
                bannerRows);
    std::printf("before: QPlainTextEdit; after: BannerBox; assign: the text set once (one run);\n"
                "step: one scroll-bar arrow step, painted\n");
    std::printf("%-19s | %-35s | %-35s\n", "", "before", "after");
    std::printf("%-9s %-9s | %8s %8s %8s %8s | %8s %8s %8s %8s\n", "chars/row", "mode", "assign", "repaint", "step ->",
                "step v", "assign", "repaint", "step ->", "step v");
    // Ordinary mode with a half-width space string makes rows of mixed widths.
    const Mode modes[] = {{"compact", QStringLiteral(" ,';")},
                          {"ordinary", QStringLiteral("\u25CE\u3000")},
                          {"mixed", QStringLiteral("\u25CE ")},
                          // Drawn by the box itself, cell by cell.
                          {"quadrant", QString::fromUtf8(" ▘▝▀▖▌▞▛▗▚▐▜▄▙▟█")},
                          {"braille", QString::fromUtf8("\u2800⠁⠃⠇⡇⣇⣧⣷⣿⠿⠛⠉")}};
    double worst = 0;
    for (const Mode &mode : modes) {
        for (const int width : {100, 1'000, 10'000, 100'000}) {
            const QString text = bannerText(mode, width);
            const Timings before = measurePlainTextEdit(text);
            const Timings after = measureBannerBox(text);
            worst = std::max({worst, after.repaint, after.stepRight, after.stepDown});
            std::printf("%9d %-9s | %8.2f %8.2f %8.2f %8.2f | %8.2f %8.3f %8.3f %8.3f\n", width, mode.name,
                        before.assign, before.repaint, before.stepRight, before.stepDown, after.assign, after.repaint,
                        after.stepRight, after.stepDown);
            std::fflush(stdout);
        }
    }
    std::printf("slowest repaint or step after: %.3f ms (target well under 16 ms whatever the width)\n\n", worst);
}
