# Set-up, build, run and test on a fresh Debian 12 machine.
BUILD    ?= build
SANITIZE ?= build-sanitize
JOBS     ?= $(shell nproc)
CMAKE_FLAGS ?= -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps configure build run test unit sanitize bench screenshot package clean

all: build

deps:
	@sh scripts/deps.sh

$(BUILD)/build.ninja: | deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: deps $(BUILD)/build.ninja
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@sh scripts/run.sh $(BUILD)

# Every test: the normal build (unit, window and end-to-end tests), then the
# Qt-free layers again under AddressSanitizer and UndefinedBehaviorSanitizer.
test: unit sanitize

unit: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

sanitize: deps
	@cmake -S . -B $(SANITIZE) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEQ_QT=OFF -DVEQ_SANITIZE=ON >/dev/null
	@cmake --build $(SANITIZE) -j $(JOBS)
	@cd $(SANITIZE) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS) --timeout 600

bench: build
	@sh scripts/bench.sh $(BUILD)

# The Debian package, veq_<version>_<arch>.deb in the build folder.
package: build
	@cd $(BUILD) && cpack -G DEB

screenshot: build
	@QT_QPA_PLATFORM=offscreen $(BUILD)/veq --screenshot docs/screenshot.png

clean:
	rm -rf $(BUILD) $(SANITIZE)
