// Underwater shading: ambient plus one directional light, the caustics of the surface
// rippling over what faces up, emission, and fog that swallows distance.
in vec3 worldPosition;
in vec3 worldNormal;
in vec4 baseColor;

uniform vec3 eye;
uniform vec3 lightDirection;  // the way the light travels, unit length
uniform vec3 lightColor;      // already times the intensity
uniform vec3 ambientColor;
uniform vec3 fogColor;
uniform float fogDensity;
uniform float emission;
uniform float causticsStrength;  // 0 for meshes without the pattern
uniform float causticsScale;
uniform float causticsTime;

out vec4 fragColor;

// Two ripple fields warped by each other; the light gathers into bright lines where
// the warped waves cancel.
float Caustics(vec2 p, float t) {
  vec2 q = p + 0.6 * vec2(sin(p.y * 1.7 + t), cos(p.x * 1.3 - 0.8 * t));
  q += 0.3 * vec2(sin(q.y * 2.3 - 1.1 * t), cos(q.x * 2.1 + 0.7 * t));
  float ripple = 0.5 * abs(sin(q.x) + sin(q.y));
  return pow(1.0 - ripple, 6.0);
}

void main() {
  vec3 n = normalize(worldNormal);
  vec3 light = ambientColor + lightColor * max(dot(n, -lightDirection), 0.0);
  if (causticsStrength > 0.0) {
    float pattern = Caustics(worldPosition.xz * (causticsScale * 6.2831853), causticsTime);
    light += lightColor * (causticsStrength * pattern * max(n.y, 0.0));
  }
  vec3 shaded = mix(baseColor.rgb * light, baseColor.rgb, emission);
  // Glowing things carry farther through the murk.
  float visibility = exp(-fogDensity * (1.0 - 0.5 * emission) * distance(worldPosition, eye));
  fragColor = vec4(mix(fogColor, shaded, visibility), baseColor.a);
}
