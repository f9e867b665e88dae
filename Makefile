# The commands of the README. Each one first installs the Debian packages that it
# needs and that are missing (the groups of tools/setup-debian.sh), then configures
# and builds with CMake: make run only the programs, make test everything, in one
# build tree; make package in a tree of its own (tools/build-package.sh).
BUILD ?= build
PACKAGE_BUILD ?= build-package
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = sizetext compose render figfont figzip charset
JOBS  ?= $(shell nproc)
# WERROR=1 makes every warning an error, as the CI runs do; otherwise a warning
# that a newer compiler adds does not stop a build. Given either way, so that a
# build tree configured once under WERROR=1 does not stay strict.
WERROR ?=
CMAKE_WARNINGS = -DCMAKE_COMPILE_WARNING_AS_ERROR=$(if $(WERROR),ON,OFF)

.PHONY: setup configure programs build run test check-sanitize fuzz bench package docs screenshot clean

# What each command installs; a prerequisite (build, programs, configure, setup)
# takes the groups of the command that asked for it.
SETUP_GROUPS = build run
test: SETUP_GROUPS = build run test
check-sanitize: SETUP_GROUPS = build run test sanitize
fuzz: SETUP_GROUPS = build run sanitize
bench: SETUP_GROUPS = build run bench
package: SETUP_GROUPS = build package
docs: SETUP_GROUPS = build docs
screenshot: SETUP_GROUPS = build run screenshot

setup:
	@tools/setup-debian.sh $(SETUP_GROUPS)

configure: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_WARNINGS)

# kavelo and kavelo-banner with the files installed beside them, no test.
programs: configure
	cmake --build $(BUILD) -j $(JOBS) --target programs

# Everything: the programs, the tests and the benches.
build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: programs
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then $(BUILD)/app/kavelo; \
	 else echo "No display found: starting Kavelo under xvfb-run."; xvfb-run -a $(BUILD)/app/kavelo; fi

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The test suite again, built under AddressSanitizer and UndefinedBehaviorSanitizer.
check-sanitize: setup
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKAVELO_SANITIZE=ON $(CMAKE_WARNINGS)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ctest --output-on-failure -j $(JOBS)

# Each libFuzzer target, built with clang, runs FUZZ_SECONDS from its seed corpus.
# What it finds new goes to $(FUZZ_BUILD)/corpus, its log and any failing input
# to $(FUZZ_BUILD); a failure shows the end of the log.
fuzz: setup
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DKAVELO_FUZZ=ON $(CMAKE_WARNINGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz-targets
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t; \
	  echo "fuzz_$$t: $(FUZZ_SECONDS) s from fuzz/corpus/$$t"; \
	  QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions=$(CURDIR)/tools/sanitizers/lsan.supp \
	    $(FUZZ_BUILD)/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	      -artifact_prefix=$(FUZZ_BUILD)/fuzz_$$t- $$(test -f fuzz/$$t.dict && echo -dict=fuzz/$$t.dict) \
	      $(FUZZ_BUILD)/corpus/$$t fuzz/corpus/$$t > $(FUZZ_BUILD)/fuzz_$$t.log 2>&1 \
	    || { tail -n 60 $(FUZZ_BUILD)/fuzz_$$t.log; exit 1; }; \
	  grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb|stat::new_units_added)' $(FUZZ_BUILD)/fuzz_$$t.log; \
	done

bench: build
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/kavelo-bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/kavelo-cli-bench
	$(BUILD)/bench/kavelo-api-bench

# kavelo_, libkavelo0_ and libkavelo-dev_<version>_<arch>.deb in the top folder.
package: setup
	JOBS=$(JOBS) tools/build-package.sh $(PACKAGE_BUILD) .

# The API reference of include/, by Doxygen, in $(BUILD)/docs/html.
docs: configure
	cmake --build $(BUILD) --target docs

# The window as app/screenshots/window.png shows it, made again from the real window.
screenshot: programs
	tools/screenshot.sh $(BUILD)/app/kavelo app/screenshots/window.png

clean:
	rm -rf $(BUILD) $(PACKAGE_BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
