// The JavaScript the browser back end calls (--js-library): storing the data folder, vibration,
// Web Audio, and the page's message when the game cannot start.
mergeInto(LibraryManager.library, {
  wingrun_web_storage_request: function () {
    Module['wingrunStorage'].request();
  },

  wingrun_web_storage_now: function () {
    Module['wingrunStorage'].now();
  },

  // Browsers without vibration, and those that allow it only after the player touched the
  // page, are left alone rather than warned at.
  wingrun_web_vibrate: function (milliseconds) {
    if (typeof navigator.vibrate !== 'function') return;
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
    navigator.vibrate(milliseconds);
  },

  // Browsers start sound only from a gesture: the first touch, click or key opens the audio
  // context, whose script node pulls mono samples from the mixer at the synthesis rate (the
  // browser resamples to the speakers).
  wingrun_web_audio_arm: function (sampleRate, bufferFrames, buffer) {
    var events = ['touchend', 'mousedown', 'keydown'];
    function start() {
      events.forEach(function (name) { window.removeEventListener(name, start, true); });
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      var context;
      try {
        context = new Context({ sampleRate: sampleRate });
      } catch (e) {
        context = new Context();
      }
      var node = context.createScriptProcessor(bufferFrames, 0, 1);
      node.onaudioprocess = function (event) {
        var out = event.outputBuffer.getChannelData(0);
        _wingrun_web_audio_pull(out.length);
        out.set(HEAPF32.subarray(buffer >> 2, (buffer >> 2) + out.length));
      };
      node.connect(context.destination);
      context.resume();
      Module['wingrunAudio'] = context;
    }
    events.forEach(function (name) { window.addEventListener(name, start, true); });
  },

  wingrun_web_show_fault: function (text) {
    if (typeof Module['showFault'] === 'function') Module['showFault'](UTF8ToString(text));
  }
});
