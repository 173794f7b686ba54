# The two commands of the README: `make run` and `make test`. Also `make bench`.
BUILD      ?= build
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)

.PHONY: deps build run test bench fuzz fuzz-long soak clean

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DIV_FUZZ_DIR=$(abspath $(FUZZ_BUILD))
	cmake --build $(BUILD) -j $(JOBS)

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DIV_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

# The game's own ends are success: 0 (window closed) and 27 (Escape).
run: build
	cd $(BUILD)/game && { ../ironveil $(ARGS); status=$$?; \
	  [ $$status = 0 ] || [ $$status = 27 ] || exit $$status; }

test: build fuzz
	scripts/run-tests $(BUILD)

bench: build
	scripts/run-bench $(BUILD)

# Every fuzz target for FUZZ_SECONDS (default 10 minutes) each, one worker per
# core; prints each target's executions and fails on a finding.
FUZZ_SECONDS ?= 600
fuzz-long: fuzz
	scripts/fuzz-long $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The sanitized game for SOAK_SECONDS (default 30 minutes) under Xvfb.
SOAK_SECONDS ?= 1800
soak: build
	scripts/soak $(BUILD)/ironveil_asan $(BUILD)/game $(SOAK_SECONDS)

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)

# Installing and packaging: `make install PREFIX=/usr/local` (DESTDIR is
# honoured, for staging); `make package` builds the .deb into $(BUILD)/packages
# and has lintian check it (errors fail the command).
PREFIX ?= /usr/local
.PHONY: install package

install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	cd $(BUILD) && cpack --config CPackConfig.cmake
	lintian --fail-on error $(BUILD)/packages/ironveil_*.deb
