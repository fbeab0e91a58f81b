# The two ways in: `make run` builds and starts the console, `make test`
# builds and runs every test. Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run test deps deps-test configure build build-test shell bench clean

run: deps configure
	cmake --build $(BUILD) -j $(JOBS) --target house-console
	$(BUILD)/src/gui/house-console

test: deps-test build-test
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

shell: deps configure
	cmake --build $(BUILD) -j $(JOBS) --target house-shell
	$(BUILD)/src/shell/house-shell

deps:
	@scripts/install-deps.sh run

deps-test:
	@scripts/install-deps.sh test

configure:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	cmake --build $(BUILD) -j $(JOBS)

build-test: build

bench:
	bench/run.sh

clean:
	rm -rf $(BUILD)
