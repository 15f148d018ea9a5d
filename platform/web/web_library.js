// The JavaScript the browser back end calls (--js-library): storing the data folder, vibration,
// Web Audio, the page's render limits, and the page's message when the game cannot start.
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

  // The back buffer's limits as the page authors them (Module.wingrunRenderLimits); each one
  // the page leaves out keeps the engine's default.
  wingrun_web_render_limits: function (maxPixelRatio, maxPixels, antialiasUpToRatio) {
    var limits = Module['wingrunRenderLimits'] || {};
    function take(name, pointer) {
      if (typeof limits[name] === 'number' && limits[name] > 0) HEAPF64[pointer >> 3] = limits[name];
    }
    take('maxPixelRatio', maxPixelRatio);
    take('maxPixels', maxPixels);
    take('antialiasUpToRatio', antialiasUpToRatio);
  },

  // Browsers start sound only from a gesture: the first press of a finger, a mouse button or a
  // key opens the audio context (each later gesture retries while the browser keeps it
  // suspended), and a hidden page suspends it. The mixer runs on the page's thread; an audio
  // worklet plays what it mixed, topped up whenever the worklet reports how much it has left,
  // at the synthesis rate (the browser resamples to the speakers). Where the browser has no
  // audio worklet (a page not served securely) a script node pulls the mixer instead.
  wingrun_web_audio_arm__deps: ['$wingrunAudioWorklet', '$wingrunAudioScriptNode'],
  wingrun_web_audio_arm: function (sampleRate, bufferFrames, buffer) {
    var gestures = ['pointerdown', 'touchstart', 'mousedown', 'keydown', 'touchend', 'pointerup'];
    var context = null;
    function mix(frames) {
      _wingrun_web_audio_pull(frames);
      return HEAPF32.slice(buffer >> 2, (buffer >> 2) + frames);
    }
    function resume() {
      if (context && context.state !== 'running' && document.visibilityState !== 'hidden') {
        context.resume().catch(function () {});
      }
    }
    function open() {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return null;
      var created;
      try {
        created = new Context({ sampleRate: sampleRate, latencyHint: 'interactive' });
      } catch (e) {
        created = new Context();
      }
      Module['wingrunAudio'] = created;
      if (created.audioWorklet && typeof AudioWorkletNode === 'function') {
        wingrunAudioWorklet(created, bufferFrames, mix).catch(function () {
          wingrunAudioScriptNode(created, bufferFrames, mix);
        });
      } else {
        wingrunAudioScriptNode(created, bufferFrames, mix);
      }
      return created;
    }
    function onGesture() {
      if (!context) context = open();
      resume();
      if (context && context.state === 'running') {
        gestures.forEach(function (name) { window.removeEventListener(name, onGesture, true); });
      }
    }
    gestures.forEach(function (name) { window.addEventListener(name, onGesture, true); });
    // The state changes asynchronously after resume(): the listeners go once it runs.
    var poll = setInterval(function () {
      if (context && context.state === 'running') {
        gestures.forEach(function (name) { window.removeEventListener(name, onGesture, true); });
        clearInterval(poll);
      }
    }, 250);
    document.addEventListener('visibilitychange', function () {
      if (!context) return;
      if (document.visibilityState === 'hidden') {
        context.suspend().catch(function () {});
      } else {
        resume();
      }
    });
  },

  // The worklet keeps a queue of mixed blocks; every few render quanta it says how many frames
  // it holds and how many it has received, and the page answers with enough new ones to hold
  // two buffers again (a busy frame may keep the page from answering for a while). Runs out as
  // silence, never as a repeat. The processor's code comes from a Blob, so it works offline.
  $wingrunAudioWorklet: function (context, bufferFrames, mix) {
    var processor = [
      'class WingrunMixerPlayer extends AudioWorkletProcessor {',
      '  constructor() {',
      '    super();',
      '    this.blocks = []; this.offset = 0; this.held = 0; this.received = 0; this.quanta = 0;',
      '    this.port.onmessage = (e) => {',
      '      this.blocks.push(e.data); this.held += e.data.length; this.received += e.data.length;',
      '    };',
      '  }',
      '  process(inputs, outputs) {',
      '    const out = outputs[0][0];',
      '    let i = 0;',
      '    while (i < out.length && this.blocks.length > 0) {',
      '      const block = this.blocks[0];',
      '      const n = Math.min(out.length - i, block.length - this.offset);',
      '      out.set(block.subarray(this.offset, this.offset + n), i);',
      '      i += n; this.offset += n; this.held -= n;',
      '      if (this.offset === block.length) { this.blocks.shift(); this.offset = 0; }',
      '    }',
      '    out.fill(0, i);',
      '    if (++this.quanta % 4 === 0) this.port.postMessage([this.held, this.received]);',
      '    return true;',
      '  }',
      '}',
      'registerProcessor("wingrun-mixer-player", WingrunMixerPlayer);'
    ].join('\n');
    var url = URL.createObjectURL(new Blob([processor], { type: 'text/javascript' }));
    return context.audioWorklet.addModule(url).then(function () {
      URL.revokeObjectURL(url);
      var node = new AudioWorkletNode(context, 'wingrun-mixer-player',
                                      { numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [1] });
      var sent = 0;
      function topUp(held, received) {
        var wanted = 2 * bufferFrames - held - (sent - received);
        while (wanted > 0) {
          var frames = Math.min(wanted, bufferFrames);
          node.port.postMessage(mix(frames));
          sent += frames;
          wanted -= frames;
        }
      }
      node.port.onmessage = function (event) {
        topUp(event.data[0], event.data[1]);
      };
      topUp(0, 0);
      node.connect(context.destination);
      Module['wingrunAudioPath'] = 'worklet';
    });
  },

  $wingrunAudioScriptNode: function (context, bufferFrames, mix) {
    var node = context.createScriptProcessor(bufferFrames, 0, 1);
    node.onaudioprocess = function (event) {
      var out = event.outputBuffer.getChannelData(0);
      out.set(mix(out.length));
    };
    node.connect(context.destination);
    Module['wingrunAudioPath'] = 'script node';
  },

  wingrun_web_show_fault: function (text) {
    if (typeof Module['showFault'] === 'function') Module['showFault'](UTF8ToString(text));
  }
});
