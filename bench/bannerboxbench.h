#pragma once

// kavelo-bench section: the banner box's repaint and scroll-step times at row
// widths from 100 to 100,000 characters, against a plain QPlainTextEdit.
// Needs a QApplication.
void bannerBoxRepaint();
