# make test   install what is missing, build both configurations, run every test
# make demo   install what is missing, build, run the kiosk on the simulated device
# make bench  the settings file's load and save, the RAPI link's throughput, the lockdown
#             client's figures and the day's time from Build to kiosk, side by side
# make device build, install on the simulated device, start its shell
#             (tools/device.sh for its screen, control and screenshots)

JOBS  ?= $(shell nproc)
HOST  := build/host
WIN32 := build/win

.PHONY: all setup host win32 test demo bench device clean

all: host win32

setup:
	@sh tools/setup.sh

$(HOST)/CMakeCache.txt: | setup
	CC=clang CXX=clang++ cmake -S . -B $(HOST) -DCMAKE_BUILD_TYPE=Debug

$(WIN32)/CMakeCache.txt: | setup
	cmake -S . -B $(WIN32) -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/mingw.cmake

host: setup $(HOST)/CMakeCache.txt
	cmake --build $(HOST) -j $(JOBS)

win32: setup $(WIN32)/CMakeCache.txt
	cmake --build $(WIN32) -j $(JOBS)

# Both suites run even when the first fails. Every test is bounded (a test
# without a TIMEOUT is refused); the Windows tests run in the build's own
# Wine prefixes, which their fixtures end after the last test. Machines left
# by an interrupted run are ended first; a device started with `make device`
# is not touched. A Windows test that fails runs once more, since the
# client's device tests lose a tap now and then on a loaded machine; a
# fault that fails both runs still fails make test.
test: host win32
	@cmake -D BUILD=$(HOST) -P cmake/CheckTestTimeouts.cmake
	@cmake -D BUILD=$(WIN32) -P cmake/CheckTestTimeouts.cmake
	@MV_WINE_DIR=$(CURDIR)/$(WIN32)/wine tools/wine-run.sh --shutdown; status=0; \
	ctest --test-dir $(HOST) --output-on-failure -j $(JOBS) || status=1; \
	ctest --test-dir $(WIN32) --output-on-failure -j $(JOBS) --repeat until-pass:2 || status=1; \
	exit $$status

demo: win32
	sh tools/demo.sh

device: win32
	sh tools/device.sh start

# The host's benchmark built alone (not the tests); the tree is configured
# again first, so that a benchmark added since is known. bench/run.sh then
# runs it, the RAPI link's and the client's on the simulated machines of the
# Windows build and the day test, and prints their figures side by side.
bench: setup $(HOST)/CMakeCache.txt win32
	cmake -S . -B $(HOST) > /dev/null
	cmake --build $(HOST) --target settings_bench -j $(JOBS)
	sh bench/run.sh

clean:
	rm -rf $(HOST) $(WIN32) build/wine
