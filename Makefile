# The project's two commands: `make run` and `make test`.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: run test deps build-release build-run build-test fuzz bench clean

deps:
	@scripts/install-deps

build-release: deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELMAR_BENCH=ON
	cmake --build build/release -j $(JOBS)

# The benchmarks are compiled here too, never run, so none falls behind the code it measures.
build-test: deps
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELMAR_SANITIZE=ON -DZELMAR_BENCH=ON -DZELMAR_WERROR=ON
	cmake --build build/test -j $(JOBS)

# Only what running needs: the program and the demo install folder (the benchmarks have `make bench`).
build-run: deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELMAR_BENCH=ON
	cmake --build build/release -j $(JOBS) --target zelmar3 demo

run: build-run
	cd build/release/demo && ../zelmar3 $(ARGS)

# No include may go up a layer: checked before anything is built.
test: deps
	scripts/comprobar-capas
	$(MAKE) build-test
	cd build/test && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

bench: build-release
	@for b in build/release/bench/bench_*; do [ -x $$b ] && $$b; done

fuzz:
	@ZELMAR_EXTRA_PKGS="clang libclang-rt-14-dev" scripts/install-deps
	@JOBS=$(JOBS) scripts/run-fuzz

clean:
	rm -rf build
