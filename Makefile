# The two commands of the README: `make run` and `make test`. Also `make bench`.
BUILD      ?= build
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)

.PHONY: deps build run test bench fuzz clean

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

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
