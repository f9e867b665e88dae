/*
 * Times a 100,000-character paste in the main window: Ctrl+V into the input field until the banner
 * box holds the banner, then one full repaint of the window. It also times the engine's
 * UpdateBanner alone on the same text, with a fake output sink, so the engine's share of the paste
 * can be read off. Each figure is the median of five runs.
 */
#include "bench/hostilepastebench.h"
#include "draw/fontcontext.h"

#include "app/startup.h"
#include "draw/workbitmap.h"
#include "engine/bannerrequest.h"
#include "forms/bannerbox.h"
#include "forms/currentfont.h"
#include "forms/fontsubstitutions.h"
#include "forms/formmain.h"
#include "forms/refresh.h"
#include "tests/support/fakeoutputs.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace kavelo;

namespace {

constexpr int characters = 100'000;
constexpr int runs = 5;

// Repeats the sentence until it reaches at least the count, then cuts it to exactly that many
// characters, so the last sentence may end mid-word.
QString pastedText()
{
    const QString prose = QStringLiteral("Kavelo turns a line of text into a banner of characters. ");
    QString text;
    while (text.size() < characters)
        text += prose;
    return text.left(characters);
}

// Median milliseconds of work() over a few runs, prepare() run untimed before each.
double medianMs(const std::function<void()> &prepare, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    // With five runs, index 2 is the third-fastest time, the true median.
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

} // namespace

void hostilePasteRefresh()
{
    installFontSubstitutions();
    std::printf("Main window, %d characters pasted into the input field, Arial 12 pt, compact,\n"
                "trimmed (median of %d runs, ms)\n",
                characters, runs);
    const QString text = pastedText();
    // Set once; every timed Ctrl+V pastes this same text.
    QGuiApplication::clipboard()->setText(text);

    TFormMain *form = nullptr;
    createForm(form);
    form->show();
    QElapsedTimer waited;
    waited.start();
    while (!form->windowHandle()->isExposed() && waited.elapsed() < 5000)
        QCoreApplication::processEvents();
    auto *input = form->findChild<QLineEdit *>(QStringLiteral("LabeledEditText"));
    const auto *box = form->findChild<const BannerBox *>(QStringLiteral("MemoBanner"));
    input->setFocus();

    // Run untimed before each paste, so every paste fills an empty field instead of adding to the
    // last one.
    const auto emptyField = [input] { input->clear(); };
    const double paste = medianMs(emptyField, [input] { QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier); });
    // Checked only after the last run; false when the field holds anything but the whole text, or
    // the box has no rows.
    const bool whole = input->text() == text && box->lineCount() > 0;
    // What the user waits for next: the window drawn with the long field and banner.
    const double painted = medianMs([] {}, [form] { form->repaint(); });

    kavelo::BannerRequest request;
    request.text = text;
    CurrentFont font;
    font.font.face = QStringLiteral("Arial");
    font.font.pixelHeight = kavelo::pointsToPixelHeight(12, 96);
    request.font = font.resolved();
    kavelo::WorkBitmap bitmap;
    kavelo::FontContext fonts;
    kavelo::test::FakeOutputs sink;
    const double engine = medianMs([] {}, [&] { kavelo::UpdateBanner(request, bitmap, fonts, sink); });

    std::printf("Ctrl+V to banner box assigned  %9.1f ms   (%s; %d rows of %lld characters)\n", paste,
                whole ? "every character kept" : "TEXT OR BANNER LOST", box->lineCount(),
                static_cast<long long>(box->bannerText().indexOf(u'\r')));
    std::printf("of which the engine's refresh  %9.1f ms   (UpdateBanner on the same request)\n", engine);
    std::printf("then the window repainted      %9.1f ms\n\n", painted);
    delete form;
}
