// Linked after the runtime (--post-js): a `maximumMemoryBytes` given to the
// module lowers the most memory the heap may grow to below the build's own.
if (Module['maximumMemoryBytes'] > 0 && typeof _emscripten_get_heap_max === 'function') {
  var moasemBuildHeapMax = _emscripten_get_heap_max();
  _emscripten_get_heap_max = function () {
    return Math.min(moasemBuildHeapMax, Module['maximumMemoryBytes']);
  };
}
