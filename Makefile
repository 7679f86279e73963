# Common commands. `make run` and `make test` do all set-up on a fresh Debian 12 machine.
BUILD ?= build
CMAKE_FLAGS ?=

# Debian packages the project builds, tests and runs with.
PACKAGES := cmake ninja-build g++ make \
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev \
  libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev nlohmann-json3-dev \
  fonts-ipafont-gothic xvfb xauth xdotool

.PHONY: deps configure build run test bench clean

deps:
	@missing=$$(for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed$$' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  sudo=; [ "$$(id -u)" = 0 ] || sudo=sudo; \
	  echo "Installing:" $$missing; \
	  $$sudo apt-get update && \
	  $$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	fi

$(BUILD)/build.ninja: CMakeLists.txt | deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j2

run: build
	./$(BUILD)/tavrino-calc 297 210

test: build
	cd $(BUILD) && ctest --output-on-failure -j2

bench: build
	./$(BUILD)/bench/tavrino-bench

clean:
	rm -rf $(BUILD)
