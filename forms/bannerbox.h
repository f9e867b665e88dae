#pragma once

#include <QPlainTextEdit>

// The read-only box that shows the banner. The banner text, CR LF and all, is kept
// as given: the document drops every CR, so what is copied comes from the lines
// with CR LF between them again, and assigning the same banner again leaves the
// selection and the scroll position alone.
class BannerBox : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit BannerBox(QWidget *parent = nullptr);

    const QString &bannerText() const { return banner; }
    void setBannerText(const QString &text);
    // Lines as a text box counts them: a last empty line after the final CR LF is
    // not one, so an empty box has none.
    int lineCount() const;
    // UTF-16 units selected, line breaks counting as CR LF; 0 when nothing is.
    int selectionLength() const;

protected:
    // Plain text only, line breaks as CR LF.
    QMimeData *createMimeDataFromSelection() const override;

private:
    QString banner;
};
