// Runs before the game starts: the page's options, the loading bar, saved progress in
// IndexedDB, and the fixes a phone's browser needs.
(function () {
  var screen = document.getElementById('screen');
  var fill = document.getElementById('fill');
  var message = document.getElementById('message');
  var canvas = document.getElementById('canvas');
  // Where progress lives; kept in IndexedDB between visits.
  var dataDir = '/skystack';

  function showMessage(text) {
    screen.classList.remove('hidden');
    document.getElementById('bar').style.display = 'none';
    message.textContent = text;
  }

  // The address's options are the command line's: ?level=Meadow_3, ?random=42, ?mute, ?autoplay.
  function argumentsFromAddress() {
    var query = new URLSearchParams(window.location.search);
    var args = ['--data-dir', dataDir];
    if (query.has('level')) args.push('--level', query.get('level'));
    if (query.has('random')) args.push('--random', query.get('random'));
    if (query.has('mute')) args.push('--mute');
    if (query.has('autoplay')) args.push('--autoplay');
    return args;
  }

  function hasWebGL() {
    try {
      var probe = document.createElement('canvas');
      return !!(window.WebGLRenderingContext &&
                (probe.getContext('webgl') || probe.getContext('experimental-webgl')));
    } catch (e) {
      return false;
    }
  }

  // Sharper than 2 device pixels per CSS pixel costs fill rate a phone does not have.
  var realRatio = window.devicePixelRatio || 1;
  Object.defineProperty(window, 'devicePixelRatio', {
    configurable: true,
    get: function () { return Math.min(realRatio, 2); }
  });

  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  canvas.addEventListener('webglcontextlost', function (e) {
    e.preventDefault();
    showMessage('The graphics context was lost. Reload the page to play on.');
  });
  document.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });
  document.addEventListener('gesturestart', function (e) { e.preventDefault(); });

  Module.canvas = canvas;
  Module.arguments = argumentsFromAddress();
  Module.print = function (text) { console.log(text); };
  // The engine logs to the error stream; its level decides the console's.
  Module.printErr = function (text) {
    if (/^ERROR/.test(text)) console.error(text);
    else if (/^WARN/.test(text)) console.warn(text);
    else console.log(text);
    var fatal = /^Skystack cannot start: (.*)$/.exec(text);
    if (fatal) showMessage(fatal[1]);
  };
  Module.setStatus = function (text) {
    var progress = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
    if (progress) fill.style.width = (100 * progress[1] / progress[2]) + '%';
  };
  Module.onAbort = function () {
    showMessage('The game stopped unexpectedly. Reload the page to try again.');
  };
  Module.onRuntimeInitialized = function () {
    fill.style.width = '100%';
  };
  // The data loader registers its own steps on these lists before this file runs.
  Module.postRun = (Module.postRun || []).concat(function () {
    screen.classList.add('hidden');
    // The game's first frame is drawn in the next animation frame, before this callback:
    // when the page was ready to play, for tests and measurements.
    requestAnimationFrame(function () { window.skystackFirstFrame = performance.now(); });
  });

  if (!hasWebGL()) {
    Module.noInitialRun = true;
    showMessage('Skystack needs WebGL, which this browser has turned off or does not offer. ' +
                'Turn on hardware acceleration or try another browser.');
  }

  // Progress: IndexedDB is read before the game starts, and written after each save. A
  // write that fails is logged and tried again until it succeeds.
  var storageRead = false;
  var syncing = false;
  var again = false;
  var retryDelayMs = 1000;
  function syncToStorage() {
    if (!storageRead) {
      // Writing now would replace the saved progress that could not be read.
      console.error('CONTENT: saved progress could not be read; this visit\'s progress ' +
                    'stays in this page only');
      return;
    }
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) {
        console.error('CONTENT: could not keep progress in the browser (' + error +
                      '); trying again in ' + retryDelayMs / 1000 + ' s');
        setTimeout(syncToStorage, retryDelayMs);
        retryDelayMs = Math.min(retryDelayMs * 2, 30000);
        return;
      }
      retryDelayMs = 1000;
      if (again) { again = false; syncToStorage(); }
    });
  }
  Module.skystackSaved = syncToStorage;

  Module.preRun = (Module.preRun || []).concat(function () {
    FS.mkdir(dataDir);
    FS.mount(IDBFS, {}, dataDir);
    addRunDependency('skystack-progress');
    FS.syncfs(true, function (error) {
      if (error) console.error('CONTENT: could not read saved progress (' + error + ')');
      else storageRead = true;
      removeRunDependency('skystack-progress');
    });
  });
})();
