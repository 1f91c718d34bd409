# make          build dist/zelvanta.exe
# make run      install what is missing, build, start the program under Wine
# make test     install what is missing, build both builds, run every test
# make bench    the benchmarks (not tests)
JOBS ?= $(shell nproc)
NATIVE := build/native
CROSS := build/cross

.PHONY: all setup native cross run test test-native test-cross bench clean

all: cross

setup:
	@bash tools/setup.sh

$(NATIVE)/CMakeCache.txt:
	cmake -S . -B $(NATIVE) -DCMAKE_BUILD_TYPE=Debug >/dev/null

$(CROSS)/CMakeCache.txt:
	cmake -S . -B $(CROSS) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null

native: $(NATIVE)/CMakeCache.txt
	cmake --build $(NATIVE) -j $(JOBS)

cross: $(CROSS)/CMakeCache.txt
	cmake --build $(CROSS) -j $(JOBS)

run: setup cross
	@bash tools/run.sh $(ARGS)

test: setup native cross
	cd $(NATIVE) && ctest --output-on-failure -j $(JOBS)
	cd $(CROSS) && ctest --output-on-failure -j $(JOBS)

test-native: native
	cd $(NATIVE) && ctest --output-on-failure -j $(JOBS)

test-cross: native cross
	cd $(CROSS) && ctest --output-on-failure -j $(JOBS)

bench: setup native cross
	@bash tools/bench.sh

clean:
	rm -rf build dist
