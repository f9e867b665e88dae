#pragma once

// The C test program's one entry, for the Qt test to call.
extern "C" {
// The banner of text in DejaVu Sans at 10 points in mode, as plain text, drawn
// through kavelo.h from C99; a new string, or NULL with the status and message.
char *kavelo_test_banner_from_c(const char *text, const char *mode, int *status, char **message);
}
