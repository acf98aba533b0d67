# Everyday entry points. Every target first installs whatever Debian packages are missing.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
CORE_BUILD ?= build-core
BENCH_BUILD ?= build-bench
# ON makes every warning in our own code an error (.ci/run passes it).
WERROR     ?= OFF
PREFIX     ?= /usr/local
JOBS       ?= $(shell nproc)
# Tests run more at a time than there are cores: the end-to-end cases spend most of their time
# waiting for a window's timers, not computing.
TEST_JOBS  ?= $(shell echo $$(( $(JOBS) * 4 )))
FUZZ_SECONDS ?= 60

.PHONY: deps configure build programs run test test-asan test-core gallery bench fuzz install clean

deps:
	@./scripts/setup-deps

configure: deps
	@./scripts/configure $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# What running needs: the two programs and their data files, no test or benchmark.
programs: configure
	@cmake --build $(BUILD) -j $(JOBS) --target programs

run: programs
	@$(BUILD)/bin/Volcrest

# A clean build of the whole suite, then every test.
test: deps
	@rm -rf $(BUILD)
	@./scripts/configure $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOLCREST_WERROR=$(WERROR)
	@cmake --build $(BUILD) -j $(JOBS)
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(TEST_JOBS)

test-asan: deps
	@./scripts/configure $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVOLCREST_SANITIZE=ON -DVOLCREST_BENCH=OFF \
	  -DVOLCREST_WERROR=$(WERROR)
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(TEST_JOBS)

# The engines alone, configured without Qt: every *_core library, its tests and benchmarks.
test-core: deps
	@./scripts/configure $(CORE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOLCREST_GUI=OFF \
	  -DVOLCREST_WERROR=$(WERROR)
	@cmake --build $(CORE_BUILD) -j $(JOBS)
	@cd $(CORE_BUILD) && ctest --output-on-failure -j $(TEST_JOBS)

gallery: build
	@rm -rf $(BUILD)/gallery && mkdir -p $(BUILD)/gallery
	@QT_QPA_PLATFORM=offscreen $(BUILD)/bin/volcrest-gallery $(BUILD)/gallery
	@if [ -x $(BUILD)/bin/corvane-gallery ]; then QT_QPA_PLATFORM=offscreen $(BUILD)/bin/corvane-gallery $(BUILD)/gallery; fi
	@ls $(BUILD)/gallery

# The benchmarks measure a Release build of their own.
bench: deps
	@./scripts/configure $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DVOLCREST_TESTS=OFF
	@cmake --build $(BENCH_BUILD) -j $(JOBS)
	@set -e; for b in $(BENCH_BUILD)/bench/*; do \
	  if [ -f "$$b" ] && [ -x "$$b" ]; then echo "== $$(basename $$b)"; QT_QPA_PLATFORM=offscreen "$$b" --benchmark_min_time=0.2; fi; \
	done

fuzz: deps
	@CC=clang CXX=clang++ ./scripts/configure $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOLCREST_FUZZ=ON
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	@./scripts/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The programs are stripped; the install goes through sudo when the prefix is not ours to write.
install: programs
	@mkdir -p "$(DESTDIR)$(PREFIX)" 2>/dev/null; sudo=; \
	if [ "$$(id -u)" -ne 0 ] && [ ! -w "$(DESTDIR)$(PREFIX)" ]; then sudo=sudo; fi; \
	$$sudo env DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix $(PREFIX) --strip

clean:
	@rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(CORE_BUILD) $(BENCH_BUILD)
