# Convenience front end over CMake and CTest; `make help` lists the targets.
BUILD     ?= build
SAN_BUILD ?= build-sanitize
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
PREFIX    ?= /usr/local
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all check run sanitize-check bench fuzz install clean help

all: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

check: all
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

run: all
	sh examples/run.sh $(BUILD)/bin

sanitize-check:
	cmake -S . -B $(SAN_BUILD) -G Ninja -DSANITIZE=ON -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS)
	cmake --build $(SAN_BUILD) -j $(JOBS)
	ctest --test-dir $(SAN_BUILD) --output-on-failure -j $(JOBS)

bench:
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DNOBU_BENCH=ON -DNOBU_TESTS=OFF -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	sh bench/run.sh $(BENCH_BUILD)

# libFuzzer needs clang++ and its runtime (Debian: clang libclang-rt-14-dev).
fuzz:
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DNOBU_FUZZ=ON -DSANITIZE=ON -DNOBU_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) sh fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_TARGETS)

install: all
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)

help:
	@echo "make              build the tools into $(BUILD)/bin"
	@echo "make run          build, then run the example programs through the toolchain"
	@echo "make check        build and run every test"
	@echo "make sanitize-check  run every test built with AddressSanitizer and UBSan"
	@echo "make bench        build and run the benchmarks"
	@echo "make fuzz         run each fuzz target for FUZZ_SECONDS (default 60; clang, see fuzz/README.md)"
	@echo "                  FUZZ_TARGETS=\"nobuas_source ...\" runs only those"
	@echo "make install PREFIX=dir   install the programs to dir/bin, manual pages to dir/share/man/man1,"
	@echo "                  crt.s and the headers to dir/share/nobu"
