# Set-up, build, run and test on a fresh Debian 12 machine.
BUILD    ?= build
SANITIZE ?= build-sanitize
# The windows' monkey tests under the same sanitizers.
SANITIZE_UI ?= build-sanitize-ui
FUZZ     ?= build-fuzz
# Seconds each fuzz target runs under `make fuzz`, and which targets.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?= numbers run csv batch sweep datafile orders plan simulation
JOBS     ?= $(shell nproc)
CMAKE_FLAGS ?= -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps configure build run test unit sanitize format-check fuzz bench screenshot package reproducible-check clean

all: build

deps:
	@sh scripts/deps.sh

# Warnings are errors in every build the Makefile makes.
$(BUILD)/build.ninja: | deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DVEQ_WERROR=ON >/dev/null

build: deps $(BUILD)/build.ninja
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@sh scripts/run.sh $(BUILD)

# Every test: the normal build (unit, window and end-to-end tests), then the
# Qt-free layers again under AddressSanitizer and UndefinedBehaviorSanitizer,
# then the house layout.
test: unit sanitize format-check

unit: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

sanitize: deps
	@cmake -S . -B $(SANITIZE) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEQ_QT=OFF -DVEQ_SANITIZE=ON -DVEQ_WERROR=ON >/dev/null
	@cmake --build $(SANITIZE) -j $(JOBS)
	@cd $(SANITIZE) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS) --timeout 600
	@cmake -S . -B $(SANITIZE_UI) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEQ_SANITIZE=ON -DVEQ_WERROR=ON >/dev/null
	@cmake --build $(SANITIZE_UI) -j $(JOBS) --target veq_ui_monkey_tests
	@cd $(SANITIZE_UI) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  VEQ_SOURCE_DIR=$(CURDIR) tests/veq_ui_monkey_tests

# The house layout (.clang-format) over src, tools, tests and bench; changes nothing.
format-check:
	@sh scripts/deps.sh format
	@sh scripts/format-check.sh

# libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer (clang only):
# each target runs FUZZ_SECONDS from the stored corpus; new inputs go to
# $(FUZZ)/corpus, findings to $(FUZZ)/findings.
fuzz:
	@sh scripts/deps.sh fuzz
	@cmake -S . -B $(FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DVEQ_QT=OFF -DVEQ_FUZZ=ON $(FUZZ_CMAKE_FLAGS) >/dev/null
	@cmake --build $(FUZZ) -j $(JOBS)
	@sh scripts/fuzz.sh $(FUZZ) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

bench: build
	@sh scripts/bench.sh $(BUILD)

# The Debian package and its debug symbols, veq_<version>_<arch>.deb and
# veq-dbgsym_<version>_<arch>.deb in $(BUILD)/package, built from debian/ by
# dpkg-buildpackage (a second run compiles only what changed).
package: deps
	@sh scripts/package.sh $(BUILD)/package

# Two package builds of the same tree from scratch, in different folders,
# give byte-identical .deb files.
reproducible-check: deps
	@sh scripts/reproducible-check.sh $(BUILD)/reproducible

# The window after a default run, the Explore Designs window, the Check by
# Simulation dialog and the order history dialog on the example month, each as
# it opens on a 1366x768 laptop screen (a private X server of that size).
SHOT = xvfb-run -a -s "-screen 0 1366x768x24 -nolisten tcp" env QT_QPA_PLATFORM=xcb $(BUILD)/veq --screenshot
screenshot: build
	@$(SHOT) docs/screenshot.png
	@$(SHOT) docs/explorer.png --explore
	@$(SHOT) docs/simulation.png --screenshot-simulation
	@$(SHOT) docs/orders.png --screenshot-orders examples/online-retail/orders.csv

clean:
	rm -rf $(BUILD) $(SANITIZE) $(SANITIZE_UI) $(FUZZ)
