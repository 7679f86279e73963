# Common commands. `make run` and `make test` do all set-up on a fresh Debian 12 machine.
# Build trees come from CMakePresets.json: build/ (default), build-asan/, build-fuzz/.
BUILD := build
FUZZ_SECONDS ?= 60
# Build and test jobs: one per processor of this machine.
JOBS ?= $(shell nproc)

# Debian packages the project builds, tests and runs with.
PACKAGES := cmake ninja-build g++ make \
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev \
  libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev nlohmann-json3-dev \
  fonts-ipafont-gothic qt6-translations-l10n xvfb xauth xdotool libxcb1-dev \
  librsvg2-bin poppler-utils \
  clang-14 libclang-rt-14-dev \
  scdoc groff-base man-db appstream desktop-file-utils dpkg-dev lintian \
  clang-format \
  libqpdf-dev qpdf ghostscript libxml2-dev libxml2-utils \
  coinor-libclp-dev coinor-libcbc-dev pkgconf libharfbuzz-dev

.PHONY: deps configure build run test test-asan fuzz bench bench-startup format clean

deps:
	@missing=$$(for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed$$' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  sudo=; [ "$$(id -u)" = 0 ] || sudo=sudo; \
	  echo "Installing:" $$missing; \
	  $$sudo apt-get update && \
	  $$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	fi

configure: deps
	cmake --preset default

build: configure
	cmake --build --preset default --parallel $(JOBS)

# The program; without any display the batch command's example table instead.
run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ] && [ -z "$$QT_QPA_PLATFORM" ]; then \
	  echo "No display (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM unset): showing the batch command's example table instead."; \
	  ./$(BUILD)/tavrino-calc 297 210; \
	else \
	  ./$(BUILD)/tavrino; \
	fi

# The programs, their manual pages, the desktop entry, the icons and the AppStream metadata
# under PREFIX (default /usr/local).
PREFIX ?= /usr/local
.PHONY: install package
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package $(BUILD)/tavrino_<version>_amd64.deb (see packaging/).
package: build
	cmake --build --preset default --target package

test: build
	ctest --preset default --parallel $(JOBS)

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps
	cmake --preset asan
	cmake --build --preset asan --parallel $(JOBS)
	ctest --preset asan --parallel $(JOBS)

# Each fuzz target for FUZZ_SECONDS, from its seed corpus, through CTest (label "fuzz"); new
# inputs stay in build-fuzz/corpus/, crashes in build-fuzz/artifacts/.
fuzz: deps
	cmake --preset fuzz -DTAVRINO_FUZZ_SECONDS=$(FUZZ_SECONDS)
	cmake --build --preset fuzz --parallel $(JOBS)
	ctest --preset fuzz --parallel $(JOBS)

# The benchmarks are built only here.
bench: deps
	cmake --preset default -DTAVRINO_BENCH=ON
	cmake --build --preset default --parallel $(JOBS)
	./$(BUILD)/bench/tavrino-bench
	./$(BUILD)/bench/tavrino-any-report
	./$(BUILD)/bench/tavrino-impose-bench ./$(BUILD)/tavrino-calc

# The program's start against the smallest Qt window of its kind: both started in turn under one
# Xvfb, the time until each window is mapped, and the ratio of the medians.
bench-startup: deps
	cmake --preset default -DTAVRINO_BENCH=ON
	cmake --build --preset default --parallel $(JOBS) \
	  --target tavrino startup-reference tavrino-startup-bench
	xvfb-run -a -s "-screen 0 1024x768x24" ./$(BUILD)/bench/tavrino-startup-bench \
	  ./$(BUILD)/tavrino ./$(BUILD)/bench/startup-reference

# The windows rendered offscreen, the work window after a few jobs: $(BUILD)/screenshots/*.png,
# and at twice the density in $(BUILD)/screenshots/scale2/.
.PHONY: screenshots
screenshots: build
	QT_QPA_PLATFORM=offscreen ./$(BUILD)/tavrino-screenshots $(BUILD)/screenshots
	QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 ./$(BUILD)/tavrino-screenshots $(BUILD)/screenshots/scale2

# The house style of .clang-format on every C++ file of the tree.
format: deps
	git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i

clean:
	rm -rf build build-asan build-fuzz
