# The two commands of the README, plus the benchmark. Each one first installs the
# Debian packages that are missing, then configures and builds with CMake.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
JOBS  ?= $(shell nproc)

.PHONY: setup build run test check-sanitize bench clean

setup:
	@tools/setup-debian.sh

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then $(BUILD)/app/kavelo; \
	 else echo "No display found: starting Kavelo under xvfb-run."; xvfb-run -a $(BUILD)/app/kavelo; fi

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The test suite again, built under AddressSanitizer and UndefinedBehaviorSanitizer.
check-sanitize: setup
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKAVELO_SANITIZE=ON
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/kavelo-bench

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD)
