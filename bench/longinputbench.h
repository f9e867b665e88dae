#pragma once

// kavelo-cli-bench sections on long inputs. Each runs kavelo-banner (and figlet,
// where it is installed) as a child process with a time limit, so that a slow
// build shows as a figure and never hangs the bench.

// -w 80 over one line of ordinary words at growing lengths up to 1 MiB, and
// 100,000 short lines: wall time and peak memory, against figlet.
void longInputs();

// -w 80 over lines with no break opportunity: 1 MiB of one letter against figlet,
// and 100,000 characters of bidi controls and of combining marks, each timed.
void unbreakableLines();

// Once kavelo-banner is running on a pipe, the time from a line's arrival to
// the first row of its banner on the output.
void streamingLatency();

// 200,000 lines as an HTML and as an SVG document: peak memory against the
// document's size.
void longDocuments();

// yes | kavelo-banner -w 80: how much its resident memory grows in a minute.
void endlessInputMemory();
