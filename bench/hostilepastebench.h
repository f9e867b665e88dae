#pragma once

// kavelo-bench section: the main window's refresh for 100,000 characters pasted
// into the input field at 12 points, and the engine's share of it. Needs a
// QApplication.
void hostilePasteRefresh();
